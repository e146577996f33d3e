/*
 * Loads an ItaSCOWindow with a recording owner and a settings section that turns on the own-order
 * columns and the bottom button. It then feeds the window one five-level snapshot and an
 * open-order list, paints the ladder directly and grabs the window as an image. The test reads
 * pixels just inside chosen cells and compares their RGB values, then checks the title cell and
 * the order button text. The configuration folder is cleared again at the end.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/grid/GridModel.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCOPool.h"
#include "larkspan/scobook/ItaSCOWindow.h"
#include "tests/larkspan/scobook/RecordingScoParent.h"
#include "tests/support/ConfigFolder.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;

// A shown SCO book fed one snapshot and one open-order list, as the screen shows it: the colours of the
// title, market, switch, stripe, quote and own-order cells in the picture. With LARKSPAN_SHOT set the
// picture is also written there (a PNG) for a look beside the layout.
TEST(ItaSCOWindowShot, TheShownLadderHasItsColours)
{
    test::ConfigFolder config{11752, u"00"_s};
    // Common is pointed at the test folder so that Load reads the settings file written next.
    Common::SetConfigFolder(config.Path());
    QFile settings(config.Path() + u"/ItaSCOWindow.dat"_s);
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
    // The section name joins ToriCD 10, ShiCD 11, ShnCD PRD, SCOCD S1 and Gen in that order,
    // matching the window fields set below.
    settings.write("[ItaSCOWindow.1011PRDS1202406202409]\r\nViewUncontract=True\r\nShowBottomButton=True\r\n");
    settings.close();
    test::RecordingScoParent parent;
    ItaSCOWindow window;
    window.ToriCD = u"10"_s;
    window.ShiCD = u"11"_s;
    window.ShnCD = u"PRD"_s;
    window.SCOCD = u"S1"_s;
    window.Gen = u"202406202409"_s;
    window.ShnMei = u"ＳＣＯ日経"_s;
    window.SetParent(&parent, &parent);
    ASSERT_TRUE(window.Load());
    auto data = std::make_shared<ItaSCOData>();
    data->SetNedanTani(u"0.5"_s);
    data->SetCenterNedan(u"101.5"_s);
    const char* const sells[] = {"102.0", "102.5", "103.0", "104.5", "110"};
    const char* const buys[] = {"101.0", "100.5", "100.0", "98.0", "90"};
    const int32_t counts[] = {12, 340, 5, 77, 9};
    // Each pass picks the setter for level i+1 out of an array of member pointers. Buy quantities
    // are the sell counts reversed, so level 1 sells 12 and buys 9.
    for (int i = 0; i < 5; ++i) {
        (data.get()->*std::array{&ItaSCOData::SetUNedan1, &ItaSCOData::SetUNedan2, &ItaSCOData::SetUNedan3,
                                 &ItaSCOData::SetUNedan4, &ItaSCOData::SetUNedan5}[size_t(i)])(QString::fromLatin1(sells[i]));
        (data.get()->*std::array{&ItaSCOData::SetKNedan1, &ItaSCOData::SetKNedan2, &ItaSCOData::SetKNedan3,
                                 &ItaSCOData::SetKNedan4, &ItaSCOData::SetKNedan5}[size_t(i)])(QString::fromLatin1(buys[i]));
        (data.get()->*std::array{&ItaSCOData::SetUMaisu1, &ItaSCOData::SetUMaisu2, &ItaSCOData::SetUMaisu3,
                                 &ItaSCOData::SetUMaisu4, &ItaSCOData::SetUMaisu5}[size_t(i)])(counts[i]);
        (data.get()->*std::array{&ItaSCOData::SetKMaisu1, &ItaSCOData::SetKMaisu2, &ItaSCOData::SetKMaisu3,
                                 &ItaSCOData::SetKMaisu4, &ItaSCOData::SetKMaisu5}[size_t(i)])(counts[4 - i]);
    }
    window.ShowItaSCOData(data);
    // With tick 0.5 and centre 101.5, row 14 holds 101.5, row 13 holds 102.0, row 17 holds 100.0,
    // and rows 4 to 23 span 106.5 down to 97. So 102.0 and 100.0 land on ladder rows, while 120
    // lies above the range and shows as a sum in row 3.
    window.SetUncontractList(u"102.0:3:0,100.0:0:2,120:4:0"_s);
    window.show();
    QApplication::processEvents();
    // Painting here, with the pool's current record and mode, puts the picture in place without
    // waiting for the paint timer.
    window.Painter().PaintLadder(window.Pool()->GetCurrentItaSCO(), window.Pool()->GetMode(), window.Uncontract(),
                                 true, 0);
    QApplication::processEvents();

    const QImage shot = window.grab().toImage();
    if (const QByteArray path = qgetenv("LARKSPAN_SHOT"); !path.isEmpty())
        shot.save(QString::fromLocal8Bit(path));
    QTableView* view = window.Ladder().View();
    // Takes 1-based column and row numbers and samples a point 2 pixels inside the cell's top-left
    // corner. The point is mapped from the viewport into window coordinates and scaled by the
    // device pixel ratio to match the grabbed image. The alpha byte is dropped.
    auto colourAt = [&](int32_t col, int32_t row) {
        const QRect cell = view->visualRect(window.Ladder().Model()->index(row - 1, col - 1));
        const QPoint corner = view->viewport()->mapTo(&window, cell.topLeft() + QPoint(2, 2));
        return QColor(shot.pixel(corner * shot.devicePixelRatio())).rgb() & 0xFFFFFF;
    };
    struct Case {
        const char* name;
        int32_t col;
        int32_t row;
        QRgb rgb;
    };
    // The own-sell row 13 and own-buy row 17 are the 102.0 and 100.0 orders from the list above,
    // and "own sum above" is the 120 order.
    const Case cases[] = {
        {"title", 3, 1, 0xC0C0C0},     {"market sell", 2, 2, 0x0000FF}, {"switch", 3, 2, 0xC0C0C0},
        {"market buy", 4, 2, 0xFF0000}, {"odd stripe", 3, 5, 0xFFFFFF},  {"even stripe", 3, 6, 0xDCE6FF},
        {"own sell", 1, 13, 0x0000BB},  {"own buy", 5, 17, 0xBB0000},    {"own sum above", 1, 3, 0x0000BB},
    };
    for (const Case& c : cases)
        EXPECT_EQ(colourAt(c.col, c.row), c.rgb) << c.name;
    // The title cell shows the product name in half-width form and Gen as two year/month pairs.
    EXPECT_EQ(window.Ladder().GetText(1, 1), u"SCO日経 - 2024/06-2024/09"_s);
    EXPECT_EQ(window.OrderButton()->text(), u"発注"_s);
    window.Unload();
    // An empty path resets Common, so the next test does not read this folder.
    Common::SetConfigFolder(QString());
}

} // namespace
} // namespace larkspan
