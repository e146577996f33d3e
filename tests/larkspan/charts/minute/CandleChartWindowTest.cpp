/*
 * Drives the minute-candle chart window through a recording parent, a fake pointer probe and
 * replaceable window-system hooks. The tests check the request and acknowledgement sequence sent
 * to CandleChartParent, the filtering and validation of live and pre-history pushes, and the
 * slot-to-candle time map. They also cover saved settings and the open-chart list in a temporary
 * config folder, pen lines, read-outs, translucency, colour keying, and the indicator pools with
 * their settings window. Every test opens windows through the fixture's Open, which sets codes,
 * unit and range before Load so that the first requests carry them.
 */
#include "larkspan/charts/minute/CandleChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/indicators/CandleIchimokuPool.h"
#include "larkspan/charts/indicators/CandleMovingAverage.h"
#include "larkspan/charts/indicators/CandleMovingAveragePool.h"
#include "larkspan/charts/indicators/TechnicalChartConfigSettingWindow.h"
#include "larkspan/charts/minute/CandleChartParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "platform/core/NestedLoop.h"
#include "platform/core/NumberedError.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

#include <functional>
#include <utility>

#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "platform/windowing/NullWindowSystem.h"

namespace larkspan {
namespace {

// Records every call of the window, one line each.
class RecordingParent : public CandleChartParent {
public:
    // Each override appends one line and joins the four codes into one token, so a test can
    // compare the whole sequence of calls in order.
    QStringList calls;

    void TileCandleChartWindow() override { calls << QStringLiteral("Tile"); }
    void GetCandle(const QString& t, const QString& s, const QString& n, const QString& g, int32_t unit,
                   int16_t range) override
    {
        calls << QStringLiteral("GetCandle %1 %2 %3").arg(t + s + n + g).arg(unit).arg(range);
    }
    void EndGetCandle(const QString& t, const QString& s, const QString& n, const QString& g, int32_t unit) override
    {
        calls << QStringLiteral("EndGetCandle %1 %2").arg(t + s + n + g).arg(unit);
    }
    void RemoveCandleChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        calls << QStringLiteral("Remove %1").arg(t + s + n + g);
    }
    void CandleDataExecutedNotify(const QString& t, const QString& s, const QString& n, const QString& g,
                                  int32_t unit) override
    {
        calls << QStringLiteral("Executed %1 %2").arg(t + s + n + g).arg(unit);
    }
    void LoadCandleShnMasterWindow() override { calls << QStringLiteral("Chooser"); }
    // Other chart windows play no part in these tests and leave no line.
    void AppendDailyChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendOneDayChartWindow(const QString&, const QString&, const QString&, const QString&) override {}
    void AppendInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
    void GetCandlePre(const QString& t, const QString& s, const QString& n, const QString& g, int32_t unit,
                      int16_t range) override
    {
        calls << QStringLiteral("GetCandlePre %1 %2 %3").arg(t + s + n + g).arg(unit).arg(range);
    }
    void CandlePreDataExecutedNotify(const QString& t, const QString& s, const QString& n, const QString& g,
                                     int32_t unit) override
    {
        calls << QStringLiteral("PreExecuted %1 %2").arg(t + s + n + g).arg(unit);
    }
    void EndGetCandlePre(const QString& t, const QString& s, const QString& n, const QString& g,
                         int32_t unit) override
    {
        calls << QStringLiteral("EndGetCandlePre %1 %2").arg(t + s + n + g).arg(unit);
    }
};

// Stands in for the real pointer: tests set the position and the left button, and the window reads
// them on each MouseMoveTick.
class FakeProbe : public PointerProbe {
public:
    // The pointer counts as over the chart unless a test says otherwise.
    bool over = true;
    QPoint at;
    bool left = false;
    bool IsOver(const QWidget*) const override { return over; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return left; }
};

// Builds a push for codes 1, 2, 3 and generation 201503 with one candle per time in jikan. Every
// price is equal, every volume is 10, serial indexes run from 0 to n − 1, and the range is
// narrowed to uint8_t.
template <typename Push>
Push MakePush(int unit, int range, QList<int32_t> jikan, int32_t price = 2000)
{
    Push push;
    push.SetToriCD(QStringLiteral("1"));
    push.SetShiCD(QStringLiteral("2"));
    push.SetShnCD(QStringLiteral("3"));
    push.SetGen(QStringLiteral("201503"));
    push.SetUnit(unit);
    push.SetRange(uint8_t(range));
    const QList<int32_t> prices(jikan.size(), price);
    push.SetHighNedan(prices);
    push.SetLowNedan(prices);
    push.SetStartNedan(prices);
    push.SetEndNedan(prices);
    push.SetDeki(QList<int32_t>(jikan.size(), 10));
    QList<int32_t> serials;
    for (qsizetype i = 0; i < jikan.size(); ++i)
        serials << int32_t(i);
    push.SetSerialIndex(serials);
    push.SetJikan(jikan);
    return push;
}

class CandleChartWindowTest : public ::testing::Test {
protected:
    // Settings and the open-chart list go to a folder of their own for each test, with a slash
    // appended; TearDown empties the setting again.
    void SetUp() override { Common::SetConfigFolder(folder.Path() + u'/'); }
    void TearDown() override { Common::SetConfigFolder({}); }

    // Unit and range are set before Load, which sends the first requests and may replace both with
    // values saved for the same codes, as the round-trip test shows.
    std::unique_ptr<CandleChartWindow> Open(int unit = 5, int range = 1, const QString& tori = QStringLiteral("1"))
    {
        auto window = std::make_unique<CandleChartWindow>();
        window->SetParent(&parent);
        window->SetPointerProbe(&probe);
        window->ToriCD = tori;
        window->ShiCD = QStringLiteral("2");
        window->ShnCD = QStringLiteral("3");
        window->Gen = QStringLiteral("201503");
        window->ShnMei = QStringLiteral("日経225");
        window->NedanKbn = QStringLiteral("2");
        window->SetUnit(unit);
        window->SetRange(range);
        window->Load();
        return window;
    }
    // Reads the list of open candle charts kept in the MainWindow section of the config folder.
    QString ShowCandles() { return ConfigUtil().GetKeyProperty(QStringLiteral("ShowCandles"), QStringLiteral("MainWindow")); }

    test::ConfigFolder folder;
    RecordingParent parent;
    FakeProbe probe;
};

TEST_F(CandleChartWindowTest, LoadRequestsPreHistoryFirstAndCloseEndsThemThenLeaves)
{
    auto window = Open();
    // Pre-history is requested before the live candles; each token reads as the codes, then the
    // unit, then the range.
    EXPECT_EQ(parent.calls, (QStringList{"GetCandlePre 123201503 5 1", "GetCandle 123201503 5 1"}));
    EXPECT_EQ(ShowCandles(), QStringLiteral("1:2:3:201503,"));
    parent.calls.clear();
    // Closing ends both subscriptions in the same order, then asks the parent to drop the window,
    // and removes the window's entry from the open-chart list.
    window->close();
    EXPECT_EQ(parent.calls, (QStringList{"EndGetCandlePre 123201503 5", "EndGetCandle 123201503 5",
                                         "Remove 123201503"}));
    EXPECT_EQ(ShowCandles(), QString());
}

TEST_F(CandleChartWindowTest, PushesOfAnotherRequestAreDroppedAndMatchingOnesAcknowledgedLast)
{
    auto window = Open(5, 2);
    parent.calls.clear();
    // Unit 1 and ranges 1 and 3 differ from the open 5 and 2, so these three pushes are dropped
    // without storing or acknowledging anything.
    window->AppendCandleData(MakePush<CandleData>(1, 2, {6000}));
    window->AppendCandleData(MakePush<CandleData>(5, 1, {6000}));
    window->AppendCandlePreData(MakePush<CandlePreData>(5, 3, {10}));
    EXPECT_TRUE(parent.calls.isEmpty());
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);

    window->AppendCandlePreData(MakePush<CandlePreData>(5, 2, {10, 11}));
    window->AppendCandleData(MakePush<CandleData>(5, 2, {1500, 1502}));
    // Each matching push is acknowledged with one call after its candles are stored.
    EXPECT_EQ(parent.calls, (QStringList{"PreExecuted 123201503 5", "Executed 123201503 5"}));
    EXPECT_EQ(window->Pool()->GetCurSize(), 2);
    // The title starts with the name, followed by the generation 201503 written as 2015/03.
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("日経225 - 2015/03 - ")));
}

TEST_F(CandleChartWindowTest, TimeMapPointsEachSlotAtTheLatestCandleAtOrBeforeIt)
{
    auto window = Open();
    window->AppendCandleData(MakePush<CandleData>(5, 1, {100, 103}));
    // Slots before the first candle's time map to −1; slot 102 still shows candle 0 because the
    // next candle starts at 103.
    EXPECT_EQ(window->TimeMapAt(0), -1);
    EXPECT_EQ(window->TimeMapAt(99), -1);
    EXPECT_EQ(window->TimeMapAt(100), 0);
    EXPECT_EQ(window->TimeMapAt(102), 0);
    EXPECT_EQ(window->TimeMapAt(103), 1);
    EXPECT_EQ(window->TimeMapAt(9240), 1);
    // The repeated time 103 does not add a candle, so three remain, and from 105 on the map moves
    // to index 2.
    window->AppendCandleData(MakePush<CandleData>(5, 1, {103, 105}, 2100));
    EXPECT_EQ(window->Pool()->GetCurSize(), 3);
    EXPECT_EQ(window->TimeMapAt(104), 1);
    EXPECT_EQ(window->TimeMapAt(105), 2);
    EXPECT_EQ(window->TimeMapAt(9240), 2);
}

TEST_F(CandleChartWindowTest, BadIndicesFromTheWireRaiseBeforeAnythingIsStored)
{
    auto window = Open();
    parent.calls.clear();
    // Each case breaks one bound: slot 9241 lies past the last mapped slot 9240, a time is
    // negative, a volume array is shorter than the times, and a serial index is past the store.
    auto shortArrays = MakePush<CandleData>(5, 1, {100, 101});
    shortArrays.SetDeki({1});
    auto badSerial = MakePush<CandleData>(5, 1, {100});
    badSerial.SetSerialIndex({20001});
    const CandleData cases[] = {MakePush<CandleData>(5, 1, {100, 9241}), MakePush<CandleData>(5, 1, {-1}),
                                shortArrays, badSerial};
    for (const CandleData& push : cases) {
        try {
            window->AppendCandleData(push);
            ADD_FAILURE() << "no error";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), platform::ErrorNumber::IndexOutOfRange);
        }
    }
    // Errors are raised before any candle is stored or acknowledged, so a bad push leaves the
    // window as it was.
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
    EXPECT_TRUE(parent.calls.isEmpty()) << "no acknowledgement";
    // A negative serial is refused for a pre-history push too.
    auto badPre = MakePush<CandlePreData>(5, 1, {100});
    badPre.SetSerialIndex({-3});
    EXPECT_THROW(window->AppendCandlePreData(badPre), platform::NumberedError);
}

// Pre-history candles lie before the shown days: their times never reach the time map, so any time is taken;
// only a serial index outside the pre-values or an array shorter than Jikan refuses the push.
TEST_F(CandleChartWindowTest, PreHistoryTimesAreFreeAndOnlySerialsAndLengthsAreChecked)
{
    auto window = Open();
    window->AppendCandleData(MakePush<CandleData>(5, 1, {100}));
    const int32_t mapped[] = {0, 99, 100, 9240};
    QList<int32_t> before;
    for (const int32_t slot : mapped)
        before << window->TimeMapAt(slot);
    parent.calls.clear();
    // Times −5, 9241 and 100000 would all be refused in a live push; as pre-history they are kept,
    // and serial 20000 is accepted where 20001 below is not.
    auto farTimes = MakePush<CandlePreData>(5, 1, {-5, 9241, 100000});
    farTimes.SetSerialIndex({1, 2, 20000});
    window->AppendCandlePreData(farTimes);
    EXPECT_EQ(parent.calls, QStringList{"PreExecuted 123201503 5"});
    ASSERT_NE(window->Pool()->GetPreValue(20000), nullptr);
    EXPECT_EQ(window->Pool()->GetPreValue(20000)->CandleTime, 100000);
    EXPECT_EQ(window->Pool()->GetPreValue(1)->CandleTime, -5);
    QList<int32_t> after;
    for (const int32_t slot : mapped)
        after << window->TimeMapAt(slot);
    EXPECT_EQ(after, before) << "the time map is not touched";
    EXPECT_EQ(window->Pool()->GetCurSize(), 1) << "nor are the shown candles";

    parent.calls.clear();
    const auto withSerial = [](int32_t serial) {
        auto push = MakePush<CandlePreData>(5, 1, {100});
        push.SetSerialIndex({serial});
        return push;
    };
    // Builds a two-candle push and cuts one array, named by a member pointer, down to one entry.
    const auto cut = [](auto set) {
        auto push = MakePush<CandlePreData>(5, 1, {100, 101});
        (push.*set)(QList<int32_t>{10});
        return push;
    };
    // Serials −1 and 20001 fall outside the pre-values, and each cut array is one entry shorter
    // than the two times.
    const CandlePreData cases[] = {withSerial(-1), withSerial(20001), cut(&CandlePreData::SetHighNedan),
                                   cut(&CandlePreData::SetDeki), cut(&CandlePreData::SetSerialIndex)};
    for (const CandlePreData& push : cases) {
        try {
            window->AppendCandlePreData(push);
            ADD_FAILURE() << "no error";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), platform::ErrorNumber::IndexOutOfRange);
        }
    }
    EXPECT_TRUE(parent.calls.isEmpty()) << "no acknowledgement";
}

TEST_F(CandleChartWindowTest, ClearChartRequestsAgainWithTheShownChoicesAndDropsLines)
{
    auto window = Open(5, 3);
    window->AppendCandleData(MakePush<CandleData>(5, 3, {100}));
    // A temporary line does not count; only the line from AppendLine does.
    window->AppendTempLine(8000, 2000);
    window->AppendLine(8100, 2100);
    ASSERT_EQ(window->UserLineCount(), 1);
    parent.calls.clear();
    // Ends the subscriptions and requests again with the unit and the shown range 3, then drops
    // the user lines and the stored candles.
    window->ClearChart();
    EXPECT_EQ(parent.calls, (QStringList{"EndGetCandlePre 123201503 5", "EndGetCandle 123201503 5",
                                         "GetCandlePre 123201503 5 3", "GetCandle 123201503 5 3"}));
    EXPECT_EQ(window->Range(), 3);
    EXPECT_EQ(window->UserLineCount(), 0);
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
}

TEST_F(CandleChartWindowTest, ChoosingAnotherBarLengthResubscribesAndTheSameOneDoesNothing)
{
    auto window = Open();
    auto* unitList = window->findChild<QComboBox*>(QStringLiteral("cmbUnit"));
    ASSERT_NE(unitList, nullptr);
    parent.calls.clear();
    // Entry 2 of the list is the unit already shown, so nothing is sent; entry 3 switches to unit
    // 10 and subscribes again.
    emit unitList->activated(2);  // "5", already shown
    EXPECT_TRUE(parent.calls.isEmpty());
    unitList->setCurrentIndex(3);
    emit unitList->activated(3);
    EXPECT_EQ(parent.calls, (QStringList{"EndGetCandlePre 123201503 5", "EndGetCandle 123201503 5",
                                         "GetCandlePre 123201503 10 1", "GetCandle 123201503 10 1"}));
    EXPECT_EQ(window->Unit(), 10);
    parent.calls.clear();
    // Unit 5 no longer matches the shown 10, so this late push is dropped.
    window->AppendCandleData(MakePush<CandleData>(5, 1, {100}));
    EXPECT_TRUE(parent.calls.isEmpty()) << "a late push of the old bar length";
}

TEST_F(CandleChartWindowTest, LateStartIndexOfAnotherBarLengthIsIgnored)
{
    auto window = Open();
    GetCandlePreReply reply;
    // A start index for unit 1 arrives while unit 5 is shown and is ignored; the same reply with
    // unit 5 is taken.
    reply.SetUnit(1);
    reply.SetCalcStartSerialIndex(40);
    window->SetCandleStartIndex(reply);
    EXPECT_EQ(window->CandleStartIndex(), 0);
    reply.SetUnit(5);
    window->SetCandleStartIndex(reply);
    EXPECT_EQ(window->CandleStartIndex(), 40);
}

TEST_F(CandleChartWindowTest, SettingsRoundTripAndDamagedValuesKeepTheOwners)
{
    {
        // Closing saves unit 3 and range 4 for these codes; the next Open asks for 5 and 1, but
        // Load uses the saved pair.
        auto window = Open(3, 4);
        window->close();
    }
    parent.calls.clear();
    auto reopened = Open(5, 1);
    EXPECT_EQ(reopened->Unit(), 3);
    EXPECT_EQ(reopened->Range(), 4);
    EXPECT_EQ(parent.calls.first(), QStringLiteral("GetCandlePre 123201503 3 4"));
    reopened->close();

    ConfigUtil store;
    store.SetPath(QStringLiteral("CandleChartWindow"));
    // Unit 7 and range 9 are saved in the same section but are not taken, so the values Open set
    // remain.
    store.SaveKeyProperty(QStringLiteral("7"), QStringLiteral("Unit"), QStringLiteral("CandleChartWindow.123201503"));
    store.SaveKeyProperty(QStringLiteral("9"), QStringLiteral("Range"), QStringLiteral("CandleChartWindow.123201503"));
    auto damaged = Open(10, 2);
    EXPECT_EQ(damaged->Unit(), 10);
    EXPECT_EQ(damaged->Range(), 2);
}

TEST_F(CandleChartWindowTest, OpenChartListHoldsWholeEntriesOnly)
{
    auto other = Open(5, 1, QStringLiteral("11"));
    auto window = Open();
    // Each entry is the codes joined by colons and ends in a comma, in the order the windows
    // opened.
    EXPECT_EQ(ShowCandles(), QStringLiteral("11:2:3:201503,1:2:3:201503,"));
    window->close();
    EXPECT_EQ(ShowCandles(), QStringLiteral("11:2:3:201503,"));
    // A comma inside a code would clash with the comma that ends each entry, so this window is
    // left out of the list, and closing it leaves the other entry alone.
    auto comma = Open(5, 1, QStringLiteral("1,x"));
    EXPECT_EQ(ShowCandles(), QStringLiteral("11:2:3:201503,")) << "a code with a comma is never listed";
    comma->close();
    EXPECT_EQ(ShowCandles(), QStringLiteral("11:2:3:201503,"));
}

TEST_F(CandleChartWindowTest, ReadOutOfAChosenTimeAndTexts)
{
    auto window = Open(5, 1);
    // Slot 1782 at unit 5 reads 00:30; price class 2 drops the last two digits, while class 4
    // shows them as decimals.
    EXPECT_EQ(window->GetJikanText(1782), QStringLiteral("00:30"));
    EXPECT_EQ(window->GetNedanText(12345), QStringLiteral("123"));
    window->NedanKbn = QStringLiteral("4");
    EXPECT_EQ(window->GetNedanText(12345), QStringLiteral("123.45"));
}

TEST_F(CandleChartWindowTest, PenLinesFollowPressDragAndRelease)
{
    auto window = Open();
    window->resize(700, 500);
    window->show();
    window->AppendCandleData(MakePush<CandleData>(5, 1, {1600, 1601}));
    auto* chart = window->findChild<ChartPictureBox*>();
    ASSERT_NE(chart, nullptr);
    // Counts the pure red pixels in the chart image, which is the colour the pen line is drawn in.
    const auto lineLayerPixels = [&] {
        int count = 0;
        const QImage& image = window->ChartImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0xFF, 0, 0);
        return count;
    };
    const int before = lineLayerPixels();
    // The press is at (100, 100), then the probe reports the left button held at (300, 200); the
    // tick reads this as a drag before the release ends the line.
    emit chart->MouseDown(Qt::LeftButton, 100, 100);
    probe.left = true;
    probe.at = QPoint(300, 200);
    window->MouseMoveTick();
    emit chart->MouseUp(Qt::LeftButton, 300, 200);
    EXPECT_EQ(window->UserLineCount(), 1);
    EXPECT_GT(lineLayerPixels(), before) << "the red pen line shows";

    // A right click removes the last line; another right click with no lines left keeps the count
    // at 0.
    emit chart->MouseDown(Qt::RightButton, 50, 50);
    emit chart->MouseUp(Qt::RightButton, 50, 50);
    EXPECT_EQ(window->UserLineCount(), 0) << "a right click removes the last line";
    emit chart->MouseUp(Qt::RightButton, 50, 50);
    EXPECT_EQ(window->UserLineCount(), 0);
}

TEST_F(CandleChartWindowTest, ReadOutOfAChosenTimeGoesThroughTheTimeMap)
{
    auto window = Open(5, 1);
    auto push = MakePush<CandleData>(5, 1, {1700, 1782});
    push.SetEndNedan({2000, 2345});
    window->AppendCandleData(push);
    // Unticking the pointer button makes the read-out follow the day, hour and minute lists
    // instead of the pointer.
    window->findChild<QToolButton*>(QStringLiteral("chkUseMouse"))->setChecked(false);
    auto* day = window->findChild<QComboBox*>(QStringLiteral("cmbSelectDay"));
    auto* hour = window->findChild<QComboBox*>(QStringLiteral("cmbSelectTime"));
    auto* minute = window->findChild<QComboBox*>(QStringLiteral("cmbSelectMinute"));
    ASSERT_TRUE(day->isEnabled());
    EXPECT_EQ(day->currentData().toInt(), 4) << "today";
    // Hour values run past 23 and are shown modulo 24, so 24 reads as 00.
    hour->setCurrentIndex(hour->findData(24));
    EXPECT_EQ(hour->currentText(), QStringLiteral("00"));
    minute->setCurrentIndex(minute->findData(30));
    emit minute->activated(minute->currentIndex());
    // 12 slots an hour: 12 x 22 x 6 + 12 x 16 + 6 = 1782.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblSelectJikan"))->text(), QStringLiteral("00:30"));
    // The candle at slot 1782 closes at 2345, which class 2 shows as 23.
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblSelectNedan"))->text(), QStringLiteral("23"));
    // Minute 25 gives slot 1781, between the candles at 1700 and 1782, so the map picks the
    // earlier one.
    minute->setCurrentIndex(minute->findData(25));
    emit minute->activated(minute->currentIndex());
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblSelectNedan"))->text(), QStringLiteral("20"))
        << "slot 1781 shows the candle before it";
}

TEST_F(CandleChartWindowTest, DayListKeepsItsChoiceWhereTheNewRangeAllows)
{
    auto window = Open(5, 3);
    auto* day = window->findChild<QComboBox*>(QStringLiteral("cmbSelectDay"));
    // Range 3 lists three days; choosing the third and then a two-day range leaves two entries.
    ASSERT_EQ(day->count(), 3);
    day->setCurrentIndex(2);
    auto* range = window->findChild<QComboBox*>(QStringLiteral("cmbRange"));
    range->setCurrentIndex(1);
    emit range->activated(1);
    EXPECT_EQ(day->count(), 2);
    EXPECT_EQ(day->currentText(), QStringLiteral("1営業日前"));
}

TEST_F(CandleChartWindowTest, VolumeColourChoiceRedrawsTheBars)
{
    auto window = Open(5, 1);
    window->resize(700, 500);
    window->show();
    // Three candles draw volume bars, which are counted as pixels of 0x009900.
    window->AppendCandleData(MakePush<CandleData>(5, 1, {1600, 1610, 1620}));
    const auto greens = [&] {
        int count = 0;
        const QImage& image = window->ChartImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixel(x, y) == qRgb(0, 0x99, 0);
        return count;
    };
    ASSERT_GT(greens(), 0);
    QRadioButton* red = nullptr;
    // The second radio button in the group titled 出来高 switches the volume colour; ticking it must
    // redraw the chart, leaving no green pixels.
    for (auto* frame : window->findChildren<QGroupBox*>()) {
        if (frame->title() == QStringLiteral("出来高"))
            red = frame->findChildren<QRadioButton*>().at(1);
    }
    ASSERT_NE(red, nullptr);
    red->setChecked(true);
    EXPECT_EQ(greens(), 0);
}

class ShortCutKeys : public CommonShortCutKeyParent {
public:
    // The chooser key is read from this parent when a key is pressed: here 113 pairs with F2, and
    // below 124 pairs with F13.
    int32_t key = 113;
    int32_t GetShnLoadKey() override { return key; }
};

TEST_F(CandleChartWindowTest, ChooserKeyActsFromAnyControlUpToF12)
{
    ShortCutKeys keys;
    auto window = Open();
    window->SetShortCutKeyParent(&keys);
    auto* unitList = window->findChild<QComboBox*>(QStringLiteral("cmbUnit"));
    // The press goes to a child combo box rather than the window, so the window has to see the
    // keys of its controls.
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QCoreApplication::sendEvent(unitList, &f2);
    EXPECT_EQ(parent.calls.count(QStringLiteral("Chooser")), 1);
    // F13 lies past F12, so it opens nothing even when it is set as the chooser key.
    keys.key = 124;
    QKeyEvent f13(QEvent::KeyPress, Qt::Key_F13, Qt::NoModifier);
    QCoreApplication::sendEvent(unitList, &f13);
    EXPECT_EQ(parent.calls.count(QStringLiteral("Chooser")), 1);
}

class OpacityRecorder : public platform::NullWindowSystem {
public:
    // Keeps the last opacity the window asked for.
    void SetOpacity(QWidget*, double value) override { opacity = value; }
    double opacity = -1;
};

TEST_F(CandleChartWindowTest, TranslucencyIsTheSliderAlphaWhileTheWindowBoxIsTicked)
{
    OpacityRecorder system;
    // The window system is a global instance, so it is installed before InitializeOsInfo and the
    // window are set up, and it is reset to null at the end.
    platform::WindowSystem::SetInstance(&system);
    Common::InitializeOsInfo();
    auto window = Open();
    auto* slider = window->findChild<QScrollBar*>(QStringLiteral("HScroll"));
    auto* windowBox = window->findChild<QCheckBox*>(QStringLiteral("chkTransWindow"));
    auto* chartBox = window->findChild<QCheckBox*>(QStringLiteral("chkTransChart"));
    struct Case {
        bool window, chart;
        int slider;
        double opacity;
    };
    // Opacity is 255 × (100 − slider) / 100, rounded and divided by 255, only while the window box
    // is ticked; the chart box has no effect. Slider 50 gives 127.5, rounded to 128; slider 90
    // gives 25.5, rounded to 26; slider 0 gives 255, which is fully opaque.
    const Case cases[] = {{true, true, 50, 128 / 255.0}, {true, false, 90, 26 / 255.0},
                          {false, true, 50, 1.0}, {false, false, 0, 1.0}, {true, false, 0, 1.0}};
    for (const Case& c : cases) {
        slider->setValue(c.slider);
        windowBox->setChecked(c.window);
        chartBox->setChecked(c.chart);
        EXPECT_DOUBLE_EQ(system.opacity, c.opacity) << c.window << c.chart << " " << c.slider;
    }
    window->close();
    // The reset is needed because the recorder goes out of scope when the test ends.
    platform::WindowSystem::SetInstance(nullptr);
}

class ColorKeyRecorder : public platform::NullWindowSystem {
public:
    // Records the key colour and the picture handed over, and counts the picture's pixels that
    // equal the key once alpha is masked off.
    void SetColorKey(QWidget*, const QImage& picture, QRgb value) override
    {
        ++sets;
        key = value;
        size = picture.size();
        keyPixels = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                keyPixels += (picture.pixel(x, y) & 0xFFFFFFu) == value;
    }
    void ClearColorKey(QWidget*) override { ++clears; }
    int sets = 0;
    int clears = 0;
    QRgb key = 0;
    QSize size;
    int keyPixels = 0;
};

TEST_F(CandleChartWindowTest, SeeThroughBackgroundKeysTheFrameColourAndFollowsChangedPicturesCoalesced)
{
    ColorKeyRecorder system;
    platform::WindowSystem::SetInstance(&system);
    Common::InitializeOsInfo();
    auto window = Open();
    window->resize(700, 500);
    window->show();
    window->AppendCandleData(MakePush<CandleData>(5, 1, {1600, 1610, 1620}));
    // Lets any shape timer started by showing the window and drawing the first candles run out, so
    // the counts start at zero.
    test::Spin(2 * ChartPictureBox::ShapeDelay);
    auto* chartBox = window->findChild<QCheckBox*>(QStringLiteral("chkTransChart"));
    ASSERT_EQ(system.sets, 0);

    chartBox->setChecked(true);
    EXPECT_EQ(system.sets, 1) << "applied at once";
    // The key is the frame colour 0xEEEEEE, and the picture has the size of the chart image.
    EXPECT_EQ(system.key, 0xEEEEEEu);
    EXPECT_EQ(system.size, window->ChartImage().size());
    EXPECT_GT(system.keyPixels, 0) << "the frame is in the picture";

    // A burst of pointer ticks moving the cross-hair reshapes the window once, after the delay.
    for (int x = 200; x < 260; x += 10) {
        probe.at = QPoint(x, 150);
        window->MouseMoveTick();
    }
    EXPECT_EQ(system.sets, 1);
    // Six ticks within the delay produce one reshape, not six.
    ASSERT_TRUE(test::WaitFor([&] { return system.sets == 2; }));
    test::Spin(2 * ChartPictureBox::ShapeDelay);
    EXPECT_EQ(system.sets, 2) << "no new shape without a new picture";

    // The slider leaves the shape as it is; unticking clears it and later pictures leave the window alone.
    window->findChild<QScrollBar*>(QStringLiteral("HScroll"))->setValue(30);
    EXPECT_EQ(system.sets, 2);
    EXPECT_EQ(system.clears, 0);
    chartBox->setChecked(false);
    EXPECT_EQ(system.clears, 1);
    // A forced redraw after unticking gives a new picture but sets no new key.
    window->RefreshCandleDataForce();
    test::Spin(2 * ChartPictureBox::ShapeDelay);
    EXPECT_EQ(system.sets, 2);
    EXPECT_EQ(system.clears, 1);
    window->close();
    platform::WindowSystem::SetInstance(nullptr);
}

// ---- Indicators ----

// Serial indexes 1 to n at times 1 to n, closes rising by one from 1000.
template <typename Push>
Push Rising(int unit, int range, int32_t first, int32_t count)
{
    QList<int32_t> jikan, serials, prices;
    for (int32_t i = first; i < first + count; ++i) {
        jikan << i;
        serials << i;
        prices << 1000 + i;
    }
    // MakePush fills serials 0 to n − 1 and one flat price; both are replaced so that the closes
    // rise and the serials follow the times.
    Push push = MakePush<Push>(unit, range, jikan);
    push.SetHighNedan(prices);
    push.SetLowNedan(prices);
    push.SetStartNedan(prices);
    push.SetEndNedan(prices);
    push.SetSerialIndex(serials);
    return push;
}

// Finds a check box of the window by its object name; the result is null when no such box exists.
QCheckBox* Box(QWidget& window, const char* name)
{
    return window.findChild<QCheckBox*>(QString::fromLatin1(name));
}

TEST_F(CandleChartWindowTest, IndicatorsFollowTheirBoxesFromThePreHistory)
{
    auto window = Open();
    window->resize(800, 600);
    window->show();
    // The calculation starts at serial 3, for unit 5 like the window.
    GetCandlePreReply reply;
    reply.SetUnit(5);
    reply.SetCalcStartSerialIndex(3);
    window->SetCandleStartIndex(reply);
    window->AppendCandlePreData(Rising<CandlePreData>(5, 1, 1, 60));
    // With no indicator shown no pool exists, yet the pre-values are kept and acknowledged.
    EXPECT_EQ(window->IndicatorPool(QStringLiteral("0")), nullptr) << "pre-values are stored while none is shown";
    EXPECT_EQ(parent.calls.last(), QStringLiteral("PreExecuted 123201503 5"));

    Box(*window, "chkShowMovingAverage")->setChecked(true);
    auto* averages = static_cast<CandleMovingAveragePool*>(window->IndicatorPool(QStringLiteral("0")));
    ASSERT_NE(averages, nullptr);
    EXPECT_EQ(averages->StartPosition(), 3);
    EXPECT_EQ(averages->Term1(), 12);
    // Serials 3 to 60 of the pre-history give 58 points, and two live candles add two more.
    EXPECT_EQ(averages->GetCurSize(), 58) << "computed from the pre-values already received";
    window->AppendCandleData(Rising<CandleData>(5, 1, 61, 2));
    EXPECT_EQ(averages->GetCurSize(), 60);

    Box(*window, "chkShowIchimoku")->setChecked(true);
    ASSERT_NE(window->IndicatorPool(QStringLiteral("1")), nullptr);
    // A pre-history push rebuilds the Ichimoku pool from the start index, so the count stays at 60
    // instead of growing by ten.
    window->AppendCandlePreData(Rising<CandlePreData>(5, 1, 1, 10));
    EXPECT_EQ(window->IndicatorPool(QStringLiteral("1"))->GetCurSize(), 60) << "a pre-history push recomputes";
    const QImage& indicators = window->IndicatorImage();
    // The crop leaves 60 pixels on each side, 20 above and 40 below, and it must differ from an
    // empty image of the same size.
    EXPECT_NE(indicators.copy(60, 20, indicators.width() - 120, indicators.height() - 60),
              QImage(indicators.width() - 120, indicators.height() - 60, indicators.format()))
        << "lines were drawn";

    // Unticking a box drops its pool, not only its lines.
    Box(*window, "chkShowMovingAverage")->setChecked(false);
    Box(*window, "chkShowIchimoku")->setChecked(false);
    EXPECT_EQ(window->IndicatorPool(QStringLiteral("0")), nullptr);
    EXPECT_EQ(window->IndicatorPool(QStringLiteral("1")), nullptr);
}

// The start index may come after the first live candles: the indicator points stay one per time, in order,
// and the live point goes on following its candle.
TEST_F(CandleChartWindowTest, AStartIndexAfterLiveCandlesKeepsTheIndicatorPointsInOrder)
{
    auto window = Open();
    Box(*window, "chkShowMovingAverage")->setChecked(true);
    // Six live candles arrive before the start index, which then names serial 2, after them.
    window->AppendCandleData(Rising<CandleData>(5, 1, 1, 6));
    GetCandlePreReply reply;
    reply.SetUnit(5);
    reply.SetCalcStartSerialIndex(2);
    window->SetCandleStartIndex(reply);
    auto live = Rising<CandleData>(5, 1, 6, 2);
    live.SetEndNedan({1100, 1101});
    // The live push repeats serial and time 6 with close 1100, so it replaces the sixth candle.
    window->AppendCandleData(live);
    const TechnicalChartPool* averages = window->IndicatorPool(QStringLiteral("0"));
    ASSERT_NE(averages, nullptr);
    QList<int32_t> times;
    // There is one point for each time from 1 to 7: recalculating for the start index neither
    // duplicates nor reorders the points built from the live candles.
    for (int32_t i = 0; i < averages->GetCurSize(); ++i)
        times << averages->Point(i).Time;
    EXPECT_EQ(times, (QList<int32_t>{1, 2, 3, 4, 5, 6, 7}));
    const auto& livePoint = static_cast<const CandleMovingAverage&>(averages->Point(5));
    EXPECT_EQ(livePoint.Time, 6);
    EXPECT_EQ(livePoint.MovingAverage1, 1100) << "the live candle's new close; its look-back of 12 is empty";
}

TEST_F(CandleChartWindowTest, SettingsWindowAppliesPeriodsAndClosesWithTheChart)
{
    auto window = Open();
    window->ShowTechnicalChartConfig();
    QPointer<TechnicalChartConfigSettingWindow> settings = window->SettingWindow();
    ASSERT_NE(settings, nullptr);
    window->ShowTechnicalChartConfig();
    EXPECT_EQ(window->SettingWindow(), settings) << "one settings window per chart";

    // ShowBox(1) ticks Ichimoku in the settings window; Reflect applies it to the chart together
    // with the two edited periods.
    settings->ShowBox(1)->click();
    settings->ParameterCell(4)->setValue(60);   // 先行2: the span-2 look-back
    settings->ParameterCell(3)->setValue(30);   // 先行1: the forward shift
    settings->ReflectButton()->click();
    EXPECT_TRUE(Box(*window, "chkShowIchimoku")->isChecked());
    auto* ichimoku = static_cast<CandleIchimokuPool*>(window->IndicatorPool(QStringLiteral("1")));
    ASSERT_NE(ichimoku, nullptr);
    EXPECT_EQ(ichimoku->SenkoTerm(), 60);
    EXPECT_EQ(window->SettingWindow(), settings) << "an apply keeps the settings window";

    // Unticking and applying again hides Ichimoku and drops its pool.
    settings->ShowBox(1)->click();
    settings->ReflectButton()->click();
    EXPECT_FALSE(Box(*window, "chkShowIchimoku")->isChecked());
    EXPECT_EQ(window->IndicatorPool(QStringLiteral("1")), nullptr);

    window->close();
    EXPECT_FALSE(settings && settings->isVisible()) << "the chart closes its settings window first";
    // The settings window is removed by deferred deletion, so posted deletions are run before
    // checking that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(settings.isNull());

    auto reopened = Open();
    reopened->ShowTechnicalChartConfig();
    // The first selection shows two periods; switching to entry 1 shows the Ichimoku cells with
    // the values applied before closing.
    EXPECT_EQ(reopened->SettingWindow()->ParameterCount(), 2);
    reopened->SettingWindow()->ChangeSelectTechnicalChart(1);
    EXPECT_EQ(reopened->SettingWindow()->ParameterCell(3)->value(), 30) << "the periods were saved";
    EXPECT_EQ(reopened->SettingWindow()->ParameterCell(4)->value(), 60);
}

TEST_F(CandleChartWindowTest, TogglingABoxClosesTheSettingsWindow)
{
    auto window = Open();
    window->ShowTechnicalChartConfig();
    QPointer<TechnicalChartConfigSettingWindow> settings = window->SettingWindow();
    Box(*window, "chkShowMovingAverage")->setChecked(true);
    EXPECT_EQ(window->SettingWindow(), nullptr);
    EXPECT_FALSE(settings && settings->isVisible());
}

// The settings window closed while a nested loop runs (by its own buttons or by the chart) is gone from the
// chart at once but stays alive until the loop has returned, though the loop delivers deferred deletions after
// the close; then it goes.
TEST_F(CandleChartWindowTest, SettingsWindowClosedInANestedLoopGoesAfterIt)
{
    using Close = std::function<void(CandleChartWindow&, TechnicalChartConfigSettingWindow&)>;
    // Three ways of closing the settings window: its Cancel button, its OK button, and clicking a
    // box on the chart.
    const std::pair<const char*, Close> cases[] = {
        {"Cancel", [](CandleChartWindow&, TechnicalChartConfigSettingWindow& s) { s.CancelButton()->click(); }},
        {"OK", [](CandleChartWindow&, TechnicalChartConfigSettingWindow& s) { s.OkButton()->click(); }},
        {"a box of the chart", [](CandleChartWindow& w, TechnicalChartConfigSettingWindow&) {
             Box(w, "chkShowIchimoku")->click();
         }},
    };
    for (const auto& [name, close] : cases) {
        SCOPED_TRACE(name);
        auto window = Open();
        window->ShowTechnicalChartConfig();
        QPointer<TechnicalChartConfigSettingWindow> settings = window->SettingWindow();
        ASSERT_NE(settings, nullptr);
        {
            // Marks a nested loop for the platform layer while the local event loop runs; the
            // deletion of the settings window waits until this scope ends.
            const platform::NestedLoop::Scope hostWait;
            QEventLoop wait;
            QTimer::singleShot(0, &wait, [&] {
                close(*window, *settings);
                // Deferred deletions are delivered inside the loop after the close, which shows
                // they do not free the window yet.
                QTimer::singleShot(0, &wait, [&] {
                    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                    wait.quit();
                });
            });
            wait.exec();
            ASSERT_FALSE(settings.isNull()) << "freed under the nested loop";
            EXPECT_FALSE(settings->isVisible());
            EXPECT_EQ(window->SettingWindow(), nullptr);
        }
        // Once the scope has ended, the pending deletion goes through and the pointer turns null.
        EXPECT_TRUE(test::WaitFor([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return settings.isNull();
        }));
    }
}

TEST_F(CandleChartWindowTest, SavedPeriodsOutsideTheirRangeKeepTheDefaults)
{
    ConfigUtil store;
    store.SetPath(QStringLiteral("CandleChartWindow"));
    const QString section = QStringLiteral("CandleChartWindow.123201503");
    // The values 0, 101 and −5 lie outside their ranges, so the defaults 12, 48 and 26 stay, while
    // 100 for the span-2 look-back is within range. The two show flags make both pools exist right
    // after Open.
    const std::pair<const char*, const char*> saved[] = {{"TecConfParamMovingAverageMV1", "0"},
                                                         {"TecConfParamMovingAverageMV2", "101"},
                                                         {"TecConfParamIchimokuKijun", "-5"},
                                                         {"TecConfParamIchimokuSenko2", "100"},
                                                         {"IsMovingAverageShow", "True"},
                                                         {"IsIchimokuShow", "True"}};
    for (const auto& [key, value] : saved)
        store.SaveKeyProperty(QString::fromLatin1(value), QString::fromLatin1(key), section);
    auto window = Open();
    auto* averages = static_cast<CandleMovingAveragePool*>(window->IndicatorPool(QStringLiteral("0")));
    ASSERT_NE(averages, nullptr);
    EXPECT_EQ(averages->Term1(), 12);
    EXPECT_EQ(averages->Term2(), 48);
    auto* ichimoku = static_cast<CandleIchimokuPool*>(window->IndicatorPool(QStringLiteral("1")));
    ASSERT_NE(ichimoku, nullptr);
    EXPECT_EQ(ichimoku->KijunTerm(), 26);
    EXPECT_EQ(ichimoku->SenkoTerm(), 100) << "100 is within the range";
}

} // namespace
} // namespace larkspan
