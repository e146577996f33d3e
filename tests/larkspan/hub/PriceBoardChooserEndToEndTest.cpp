#include "larkspan/boards/FxNedanWindow.h"
#include "larkspan/boards/NedanWindow.h"
#include "larkspan/choosers/ShnMasterWindow.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/ChooserHub.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/hub/NedanHub.h"
#include "larkspan/masters/MasterPool.h"
#include "platform/dialogs/MessageBox.h"
#include "tests/larkspan/hub/HostRecorder.h"
#include "tests/larkspan/hub/HubTestSupport.h"
#include "tests/support/QStringPrinter.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The text beside a caption in column 1 of a board's grid without the padding boards give it, or nothing.
QString ValueBeside(GridControl& grid, const QString& caption)
{
    for (int32_t row = 1; row <= grid.MaxRows(); ++row) {
        if (grid.GetText(1, row) == caption)
            return grid.GetText(2, row).trimmed();
    }
    return {};
}

// The real client against the sample information server: the host opens the price-board chooser, which lists
// the server's exchange products and below them its FX products; an FX row opens the FX board, which asks the
// server and shows the FX price with its decimals, and an exchange row opens the exchange board.
TEST(PriceBoardChooserEndToEnd, FxRowsFollowTheExchangeRowsAndOpenTheFxBoard)
{
    platform::MessageBox::SetAutoAnswer(
        [](const platform::MessageBox::Request&) { return platform::MessageBox::Answer::Ok; });
    SampleServerProcess server;
    ASSERT_NE(server.Port(), 0);
    ConfigFolder config(server.Port(), TestKeyText());
    HostRecorder host;
    auto facade = std::make_unique<InfoFacade>(&host);
    facade->SetExitFunction([] {});
    facade->SetConfigPath(config.Path());
    facade->LoadMain(u"CUST01"_s, u"AUTH01"_s);
    MainWindow* main = nullptr;
    ASSERT_TRUE(WaitFor([&] { return (main = InfoFacade::FindLoadedMainWindow()) && main->IsReady(); }, 20000));

    facade->LoadNedanShnMasterWindow();
    ShnMasterWindow* chooser = main->Choosers().Chooser(ShnMasterWindow::Family::Nedan);
    ASSERT_NE(chooser, nullptr);
    GridControl& rows = chooser->Spread();
    ASSERT_TRUE(WaitFor([&] { return rows.MaxRows() > 2 && rows.GetText(3, rows.MaxRows()) == u"99"; }, 10000));
    int32_t firstFx = 0;
    int32_t dollarYen = 0;
    for (int32_t row = 2; row <= rows.MaxRows(); ++row) {
        const bool fx = rows.GetText(3, row) == u"99";
        firstFx = firstFx == 0 && fx ? row : firstFx;
        EXPECT_EQ(fx, firstFx != 0) << "row " << row << ": every FX row follows every exchange row";
        dollarYen = rows.GetText(5, row) == u"USDJPY" ? row : dollarYen;
    }
    ASSERT_GT(firstFx, 2) << "exchange rows first";
    ASSERT_NE(dollarYen, 0);

    emit rows.ButtonClicked(2, dollarYen, 0);
    FxNedanWindow* fxBoard = main->Boards().GetFxNedanWindow(u"99"_s, u"1"_s, u"USDJPY"_s);
    ASSERT_NE(fxBoard, nullptr);
    EXPECT_TRUE(WaitFor([&] { return server.Served().contains("<- GetFxNedan\n"); }));
    const QRegularExpression threeDecimals(u"^\\d+\\.\\d{3}$"_s);
    EXPECT_TRUE(WaitFor([&] { return threeDecimals.match(ValueBeside(fxBoard->Spread(), u"現在"_s)).hasMatch(); }))
        << ValueBeside(fxBoard->Spread(), u"現在"_s).toStdString();

    emit rows.ButtonClicked(2, 2, 0);
    EXPECT_NE(main->Boards().GetNedanWindow(rows.GetText(3, 2), rows.GetText(4, 2), rows.GetText(5, 2)), nullptr);
    EXPECT_TRUE(WaitFor([&] { return server.Served().contains("<- GetNedan\n"); }));

    facade->UnloadMain();
    facade.reset();
    MasterPool::Release();
    platform::MessageBox::SetAutoAnswer({});
}

} // namespace
} // namespace larkspan::test
