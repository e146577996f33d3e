/*
 * Drives FxCandleChartWindow against a parent that records its requests and a pointer probe that
 * never moves, with settings kept in a fresh config folder. Load subscribes through the parent and
 * adds the window to the MainWindow list of open FX charts; close ends the subscription, removes
 * the window and drops the entry. Other tests cover which pushes the window keeps, its range, day
 * and hour lists, how those lists follow the FX start hour, and how user lines are drawn.
 */
#include "larkspan/charts/minute/FxCandleChartWindow.h"

#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/minute/FxCandleChartParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "platform/core/NumberedError.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QGroupBox>

namespace larkspan {
namespace {

// Records each request as one text line with the three codes joined; tiling and opening other
// charts are left empty and go unrecorded.
class RecordingFxParent : public FxCandleChartParent {
public:
    QStringList calls;
    void TileFxCandleChartWindow() override {}
    void GetFxCandle(const QString& t, const QString& s, const QString& n, int32_t unit, int16_t range) override
    {
        calls << QStringLiteral("GetFxCandle %1 %2 %3").arg(t + s + n).arg(unit).arg(range);
    }
    void EndGetFxCandle(const QString& t, const QString& s, const QString& n, int32_t unit) override
    {
        calls << QStringLiteral("EndGetFxCandle %1 %2").arg(t + s + n).arg(unit);
    }
    void RemoveFxCandleChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        calls << QStringLiteral("Remove %1").arg(t + s + n);
    }
    void FxCandleDataExecutedNotify(const QString& t, const QString& s, const QString& n, int32_t unit) override
    {
        calls << QStringLiteral("Executed %1 %2").arg(t + s + n).arg(unit);
    }
    void LoadCandleShnMasterWindow() override { calls << QStringLiteral("Chooser"); }
    void AppendFxDailyChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxOneDayChartWindow(const QString&, const QString&, const QString&) override {}
    void AppendFxInheritanceChartWindow(const QString&, const QString&, const QString&) override {}
};

// Reports the pointer as never over the window and never pressed, so no hover or drag state
// changes what is drawn.
class StillProbe : public PointerProbe {
public:
    bool IsOver(const QWidget*) const override { return false; }
    QPoint Position(const QWidget*) const override { return {}; }
    bool IsLeftButtonDown() const override { return false; }
};

// Every time in jikan gets the same price for high, low, start and end, all for USDJPY under codes
// 9 and 1.
FxCandleData Push(int unit, int range, QList<int32_t> jikan, int32_t price = 1500)
{
    FxCandleData push;
    push.SetToriCD(QStringLiteral("9"));
    push.SetShiCD(QStringLiteral("1"));
    push.SetShnCD(QStringLiteral("USDJPY"));
    push.SetUnit(unit);
    push.SetRange(uint8_t(range));
    const QList<int32_t> prices(jikan.size(), price);
    push.SetHighNedan(prices);
    push.SetLowNedan(prices);
    push.SetStartNedan(prices);
    push.SetEndNedan(prices);
    push.SetJikan(jikan);
    return push;
}

class FxCandleChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Start hour 7 matches the FX axis tests; TearDown clears both shared settings.
        Common::SetConfigFolder(folder.Path() + u'/');
        Common::SetFxDayHours(7);
    }
    void TearDown() override
    {
        Common::SetConfigFolder({});
        Common::SetFxDayHours(0);
    }
    // Codes, unit and range must be set before Load, because Load makes exactly one GetFxCandle
    // request with them.
    std::unique_ptr<FxCandleChartWindow> Open(int range = 1)
    {
        auto window = std::make_unique<FxCandleChartWindow>();
        window->SetParent(&parent);
        window->SetPointerProbe(&probe);
        window->ToriCD = QStringLiteral("9");
        window->ShiCD = QStringLiteral("1");
        window->ShnCD = QStringLiteral("USDJPY");
        window->ShnMei = QStringLiteral("米ドル/円");
        window->NedanKbn = QStringLiteral("4");
        window->SetUnit(5);
        window->SetRange(range);
        window->Load();
        return window;
    }
    QString ShowFxCandles()
    {
        // Reads the MainWindow list of open FX charts, written as exchange:market:product followed
        // by a comma.
        return ConfigUtil().GetKeyProperty(QStringLiteral("ShowFxCandles"), QStringLiteral("MainWindow"));
    }
    QComboBox* List(QWidget& window, const char* name) { return window.findChild<QComboBox*>(QString::fromLatin1(name)); }

    test::ConfigFolder folder;
    RecordingFxParent parent;
    StillProbe probe;
};

TEST_F(FxCandleChartWindowTest, OneSubscriptionItsListEntryAndItsSettings)
{
    auto window = Open(2);
    EXPECT_EQ(parent.calls, (QStringList{"GetFxCandle 91USDJPY 5 2"}));
    EXPECT_EQ(ShowFxCandles(), QStringLiteral("9:1:USDJPY,"));
    // The window saves eight named settings.
    EXPECT_EQ(window->GetConfigPropertyNames().size(), 8);
    parent.calls.clear();
    window->close();
    EXPECT_EQ(parent.calls, (QStringList{"EndGetFxCandle 91USDJPY 5", "Remove 91USDJPY"}));
    EXPECT_EQ(ShowFxCandles(), QString());

    ConfigUtil store;
    store.SetPath(QStringLiteral("FxCandleChartWindow"));
    // Writes range 9 under the window's own key, built from its class name and the joined codes.
    // Because 9 lies outside 1 to 5, the next Open keeps its own range of 3.
    store.SaveKeyProperty(QStringLiteral("9"), QStringLiteral("Range"), QStringLiteral("FxCandleChartWindow.91USDJPY"));
    auto damaged = Open(3);
    EXPECT_EQ(damaged->Range(), 3) << "a saved range outside 1 to 5 keeps the caller's";
}

TEST_F(FxCandleChartWindowTest, PushesOfTheWindowsRequestAreStoredAndAcknowledged)
{
    auto window = Open(1);
    window->resize(700, 500);
    window->show();
    parent.calls.clear();
    // A push with another unit, or with another range, does not match the window's request, so
    // nothing is stored or acknowledged.
    window->AppendFxCandleData(Push(1, 1, {5760}));
    window->AppendFxCandleData(Push(5, 2, {5760}));
    EXPECT_TRUE(parent.calls.isEmpty());
    // The matching push stores both times as candles and sends one Executed notice.
    window->AppendFxCandleData(Push(5, 1, {1200, 1210}));
    EXPECT_EQ(parent.calls, (QStringList{"Executed 91USDJPY 5"}));
    EXPECT_EQ(window->Pool()->GetCurSize(), 2);
    EXPECT_EQ(window->TimeMapAt(7200), 1);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("米ドル/円 -  - ")));
    // Time 7201 lies past the axis bound of 7200, so the push throws.
    EXPECT_THROW(window->AppendFxCandleData(Push(5, 1, {7201})), platform::NumberedError) << "beyond the time map";
}

TEST_F(FxCandleChartWindowTest, ListsOfRangeDaysAndHours)
{
    auto window = Open(1);
    QComboBox* range = List(*window, "cmbRange");
    // Five ranges, the last 120 hours, and at range 1 a single day entry.
    ASSERT_EQ(range->count(), 5);
    EXPECT_EQ(range->itemText(4), QStringLiteral("120時間"));
    EXPECT_EQ(List(*window, "cmbSelectDay")->count(), 1);
    // Only the activated signal makes the window react, so the test sets the index and emits it.
    // Range 5 then rebuilds the day list with five entries.
    range->setCurrentIndex(4);
    emit range->activated(4);
    EXPECT_EQ(window->Range(), 5);
    QComboBox* day = List(*window, "cmbSelectDay");
    ASSERT_EQ(day->count(), 5);
    EXPECT_EQ(day->itemText(4), QStringLiteral("4日前"));
    QComboBox* hour = List(*window, "cmbSelectTime");
    ASSERT_EQ(hour->count(), 24);
    EXPECT_EQ(hour->itemText(0), QStringLiteral("07"));
    EXPECT_EQ(hour->itemText(17), QStringLiteral("00"));
    // Hour entries follow the start hour: index 0 is 07 and index 17 is 00. Hours past midnight
    // carry hour + 24 as data, so entry 23, showing 06, holds 30.
    EXPECT_EQ(hour->itemData(23).toInt(), 30);
    EXPECT_EQ(window->GetJikanText(1362), QStringLiteral("00:30"));
}

TEST_F(FxCandleChartWindowTest, ClearChartAfterAStartHourChangeRebuildsTheHourList)
{
    auto window = Open(1);
    // The window built its hour list for 7, so the start hour change only shows once ClearChart
    // rebuilds the list and the time texts.
    Common::SetFxDayHours(9);
    window->ClearChart();
    QComboBox* hour = List(*window, "cmbSelectTime");
    EXPECT_EQ(hour->itemText(0), QStringLiteral("09"));
    EXPECT_EQ(hour->itemData(0).toInt(), 9);
    EXPECT_EQ(window->GetJikanText(0), QStringLiteral("09:00"));
}

TEST_F(FxCandleChartWindowTest, PenLinesShowTheirColourThroughMaskAndXor)
{
    auto window = Open(1);
    window->resize(700, 500);
    window->show();
    window->AppendFxCandleData(Push(5, 1, {1300, 1310}, 1500));
    // Both lines take minutes (slot × unit) and a price. The check below only needs some pixel of
    // pure red after RefreshUserLine.
    window->AppendTempLine(1300 * 5, 1500);
    window->AppendLine(1400 * 5, 1500);
    window->RefreshUserLine();
    const QImage& chart = window->ChartImage();
    int red = 0;
    for (int y = 0; y < chart.height(); ++y)
        for (int x = 0; x < chart.width(); ++x)
            red += chart.pixel(x, y) == qRgb(255, 0, 0);
    EXPECT_GT(red, 0) << "the red pen line shows in its own colour";
}

} // namespace
} // namespace larkspan
