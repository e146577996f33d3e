/*
 * Drives DailyChartWindow, for exchange and FX products, through a recording parent, a fake
 * pointer probe and a temporary config folder. Open wires both parent interfaces and the probe,
 * sets the product codes and day count, and loads the window. The window then sends Get and End
 * requests to the parent, stores pushes through AppendDailyData or AppendFxDailyData, and
 * acknowledges them. Tests cover the open-window list in the config, push checks and the time map,
 * the range and time pickers, zoom and memory failures through TightWindow, and whether partial
 * redraws match a full redraw.
 */
#include "larkspan/charts/intraday/DailyChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/intraday/DailyChartParent.h"
#include "larkspan/charts/intraday/FxDailyChartParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "platform/core/NumberedError.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QToolButton>

namespace larkspan {
namespace {

// Records every call of the window, one line each, whichever kind it is.
class RecordingParent : public DailyChartParent, public FxDailyChartParent {
public:
    // One text line per call. Codes are joined without separators, so product 1, 2, 3 with gen
    // 202406 reads 123202406.
    QStringList calls;
    void Opened(const char* chart, const QString& codes) { calls << QString::fromLatin1(chart) + u' ' + codes; }

    void TileDailyChartWindow() override {}
    void GetDaily(const QString& t, const QString& s, const QString& n, const QString& g, int16_t d) override
    {
        calls << QStringLiteral("Get %1 %2").arg(t + s + n + g).arg(d);
    }
    void EndGetDaily(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        calls << QStringLiteral("End %1").arg(t + s + n + g);
    }
    void DailyDataExecutedNotify(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        calls << QStringLiteral("Executed %1").arg(t + s + n + g);
    }
    void RemoveDailyChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        calls << QStringLiteral("Remove %1").arg(t + s + n + g);
    }
    void LoadDailyShnMasterWindow() override { calls << QStringLiteral("Chooser"); }
    void AppendCandleChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        Opened("Candle", t + s + n + g);
    }
    void AppendOneDayChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        Opened("OneDay", t + s + n + g);
    }
    void AppendInheritanceChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        Opened("Inheritance", t + s + n);
    }

    void TileFxDailyChartWindow() override {}
    void GetFxDaily(const QString& t, const QString& s, const QString& n, int16_t d) override
    {
        calls << QStringLiteral("Get %1 %2").arg(t + s + n).arg(d);
    }
    void EndGetFxDaily(const QString& t, const QString& s, const QString& n) override
    {
        calls << QStringLiteral("End %1").arg(t + s + n);
    }
    void FxDailyDataExecutedNotify(const QString& t, const QString& s, const QString& n) override
    {
        calls << QStringLiteral("Executed %1").arg(t + s + n);
    }
    void RemoveFxDailyChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        calls << QStringLiteral("Remove %1").arg(t + s + n);
    }
    void AppendFxCandleChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        Opened("FxCandle", t + s + n);
    }
    void AppendFxOneDayChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        Opened("FxOneDay", t + s + n);
    }
    void AppendFxInheritanceChartWindow(const QString& t, const QString& s, const QString& n) override
    {
        Opened("FxInheritance", t + s + n);
    }
};

class FakeProbe : public PointerProbe {
public:
    // By default the pointer is reported over the widget at (0, 0) with no button held; tests move
    // it through at.
    bool over = true;
    QPoint at;
    bool left = false;
    bool IsOver(const QWidget*) const override { return over; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return left; }
};

// A window whose drawing surfaces fail on demand: beyond a size, or from a given allocation on.
class TightWindow : public DailyChartWindow {
public:
    using DailyChartWindow::DailyChartWindow;
    // Any enlarged layer wider than this fails to allocate.
    int maxEnlargedWidth = 1 << 30;
    // How many upcoming allocations fail whatever their size.
    int failuresLeft = 0;
    bool unloaded = false;
    // Counts the SaveSettings calls made once the Unloaded signal has set unloaded.
    int savesAfterUnload = 0;

protected:
    void SaveSettings() override
    {
        savesAfterUnload += unloaded ? 1 : 0;
        DailyChartWindow::SaveSettings();
    }
    void AllocateLayers(QSize shown, QSize enlarged) override
    {
        // Each failure uses up one of failuresLeft, never going below 0, and throws numbered error
        // 480.
        if (enlarged.width() > maxEnlargedWidth || failuresLeft > 0) {
            failuresLeft = std::max(failuresLeft - 1, 0);
            throw platform::NumberedError(480, QStringLiteral("AutoRedraw イメージを作成できません。"));
        }
        DailyChartWindow::AllocateLayers(shown, enlarged);
    }
};

// Builds a push for codes 1, 2, 3. Gen and Deki are set only when the push type has those setters,
// checked by requires expressions, so one template serves both DailyData and FxDailyData. Every
// time gets the same price.
template <typename Push>
Push MakePush(int nissuu, QList<int32_t> jikan, int32_t price = 2000)
{
    Push push;
    push.SetToriCD(QStringLiteral("1"));
    push.SetShiCD(QStringLiteral("2"));
    push.SetShnCD(QStringLiteral("3"));
    if constexpr (requires { push.SetGen(QString()); })
        push.SetGen(QStringLiteral("202406"));
    push.SetNissuu(uint8_t(nissuu));
    push.SetNedan(QList<int32_t>(jikan.size(), price));
    if constexpr (requires { push.SetDeki(QList<int32_t>()); })
        push.SetDeki(QList<int32_t>(jikan.size(), 10));
    push.SetJikan(jikan);
    return push;
}

class DailyChartWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Config reads and writes go to the test's own folder, given with a trailing slash; FX
        // days start at hour 7 unless a test changes it.
        Common::SetConfigFolder(folder.Path() + u'/');
        Common::SetFxDayHours(7);
    }
    void TearDown() override { Common::SetConfigFolder({}); }

    template <typename W = DailyChartWindow>
    std::unique_ptr<W> Open(const IntradayKind& kind = IntradayKind::Exchange(), int nissuu = 1,
                            const QString& tori = QStringLiteral("1"), bool load = true)
    {
        // Both parent interfaces point to the same recorder, so calls of either kind land in
        // parent.calls. The window is sized 640 by 520 before Load, and a load of false leaves it
        // unloaded.
        auto window = std::make_unique<W>(kind);
        window->SetParent(static_cast<DailyChartParent*>(&parent));
        window->SetParent(static_cast<FxDailyChartParent*>(&parent));
        window->SetPointerProbe(&probe);
        window->ToriCD = tori;
        window->ShiCD = QStringLiteral("2");
        window->ShnCD = QStringLiteral("3");
        if (kind.HasGen)
            window->Gen = QStringLiteral("202406");
        window->ShnMei = QStringLiteral("日経225");
        window->NedanKbn = QStringLiteral("2");
        window->SetNissuu(nissuu);
        window->resize(640, 520);
        if (load)
            window->Load();
        return window;
    }
    QString List(const QString& key) { return ConfigUtil().GetKeyProperty(key, QStringLiteral("MainWindow")); }
    // Qt's setCurrentIndex does not emit activated, which is sent only for user choices, so the
    // signal is emitted here by hand.
    static void Choose(DailyChartWindow& window, const char* name, int index)
    {
        auto* list = window.findChild<QComboBox*>(QString::fromLatin1(name));
        list->setCurrentIndex(index);
        emit list->activated(index);
    }

    test::ConfigFolder folder;
    RecordingParent parent;
    FakeProbe probe;
};

TEST_F(DailyChartWindowTest, LoadRequestsAndCloseEndsRemovesAndUnlistsForEitherKind)
{
    struct Case {
        const IntradayKind* kind;
        QString key;
        QString listKey;
        QString entry;
    };
    const Case cases[] = {
        {&IntradayKind::Exchange(), QStringLiteral("123202406"), QStringLiteral("ShowDailys"),
         QStringLiteral("1:2:3:202406,")},
        {&IntradayKind::Fx(), QStringLiteral("123"), QStringLiteral("ShowFxDailys"), QStringLiteral("1:2:3,")},
    };
    for (const Case& c : cases) {
        parent.calls.clear();
        auto window = Open(*c.kind, 3);
        // Load asks once, with the product key and day count, and adds the product to its kind's
        // open list with the codes joined by colons and ended by a comma.
        EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Get %1 3").arg(c.key)});
        EXPECT_EQ(List(c.listKey), c.entry);
        parent.calls.clear();
        window->close();
        // Closing ends the request before removing the window, drops the list entry and closes the
        // draw gate.
        EXPECT_EQ(parent.calls, (QStringList{"End " + c.key, "Remove " + c.key}));
        EXPECT_EQ(List(c.listKey), QString());
        EXPECT_FALSE(window->CanDraw());
    }
}

// Each sibling button opens that chart of the product through the kind's parent; the window's own is disabled.
TEST_F(DailyChartWindowTest, SiblingButtonsOpenTheProductsOtherChartsThroughTheKindsParent)
{
    struct Case {
        const IntradayKind* kind;
        QStringList expected;  // after 日足, 一代足, N分足 and 日中足 are clicked
    };
    const Case cases[] = {
        {&IntradayKind::Exchange(), {"Inheritance 123", "OneDay 123202406", "Candle 123202406"}},
        {&IntradayKind::Fx(), {"FxInheritance 123", "FxOneDay 123", "FxCandle 123"}},
    };
    for (const Case& c : cases) {
        auto window = Open(*c.kind);
        parent.calls.clear();
        for (const QString& text : {QStringLiteral("日足"), QStringLiteral("一代足"), QStringLiteral("N分足"),
                                   QStringLiteral("日中足")}) {
            for (QPushButton* button : window->findChildren<QPushButton*>()) {
                if (button->text() == text) {
                    // The window's own chart button is disabled, so clicking it has no effect;
                    // each other button makes one call, and the exchange Inheritance call carries
                    // no gen.
                    EXPECT_EQ(button->isEnabled(), text != QStringLiteral("日中足")) << text.toStdString();
                    button->click();
                }
            }
        }
        EXPECT_EQ(parent.calls, c.expected);
        window->close();
    }
}

// Fault 1: a saved day count outside 1 to 5 is ignored, the owner's value holds, and the chart works.
TEST_F(DailyChartWindowTest, ASavedDayCountOutsideOneToFiveIsIgnored)
{
    // Saved values 0 and 9 are out of range, -1 is negative and x is not a number; each must leave
    // the day count of 2 given to Open.
    for (const char* saved : {"0", "9", "-1", "x"}) {
        ConfigUtil store;
        store.SetPath(QStringLiteral("DailyChartWindow"));
        store.SaveKeyProperty(QString::fromLatin1(saved), QStringLiteral("Nissuu"),
                              QStringLiteral("DailyChartWindow.123202406"));
        parent.calls.clear();
        auto window = Open(IntradayKind::Exchange(), 2);
        EXPECT_EQ(window->Nissuu(), 2) << saved;
        EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Get 123202406 2")}) << saved;
        // A push with the matching day count is stored, and ClearChart then empties the pool.
        window->AppendDailyData(MakePush<DailyData>(2, {6 * 79200}));
        window->ClearChart();
        EXPECT_EQ(window->Pool()->GetCurSize(), 0);
        window->close();
    }
}

// Fault 2: entries are added and removed whole; a code that could not be read back is never written.
TEST_F(DailyChartWindowTest, OpenListEntriesAreWholeAndNeverHoldSeparators)
{
    // The existing entry 11:2:3:202406, ends with the text 1:2:3:202406, so adding and removing
    // the new product must work on whole entries, or the old entry would be cut.
    ConfigUtil().SaveKeyProperty(QStringLiteral("11:2:3:202406,"), QStringLiteral("ShowDailys"),
                                 QStringLiteral("MainWindow"));
    auto window = Open();
    EXPECT_EQ(List(QStringLiteral("ShowDailys")), QStringLiteral("11:2:3:202406,1:2:3:202406,"));
    window->close();
    EXPECT_EQ(List(QStringLiteral("ShowDailys")), QStringLiteral("11:2:3:202406,"));
    const QString log = folder.Path() + QStringLiteral("/errors.log");
    Common::SetErrorLogPath(log);
    // A ToriCD of 1,9 holds the list's separator: the entry is refused and the refusal is logged
    // with the codes joined.
    auto odd = Open(IntradayKind::Exchange(), 1, QStringLiteral("1,9"));
    Common::SetErrorLogPath({});
    EXPECT_EQ(List(QStringLiteral("ShowDailys")), QStringLiteral("11:2:3:202406,"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the refusal is logged";
    EXPECT_TRUE(file.readAll().contains("1,9232024"));
    odd->close();
    EXPECT_EQ(List(QStringLiteral("ShowDailys")), QStringLiteral("11:2:3:202406,"));
}

TEST_F(DailyChartWindowTest, PushesOfAnotherDayCountAreDroppedAndMatchingOnesAcknowledgedLast)
{
    auto window = Open(IntradayKind::Exchange(), 2);
    parent.calls.clear();
    // Day count 3 does not match the window's 2, so the push is dropped with no acknowledgement.
    window->AppendDailyData(MakePush<DailyData>(3, {6 * 79200}));
    EXPECT_TRUE(parent.calls.isEmpty());
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
    window->AppendDailyData(MakePush<DailyData>(2, {}));
    EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Executed 123202406")}) << "an empty push is acknowledged";
    window->AppendDailyData(MakePush<DailyData>(2, {6 * 79200, 6 * 79200 + 10}));
    EXPECT_EQ(window->Pool()->GetCurSize(), 2);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("日経225 - 2024/06 - ")));
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("更新")));
}

TEST_F(DailyChartWindowTest, TheTimeMapPointsEachSecondAtTheLastPointAtOrBeforeIt)
{
    auto window = Open();
    // Times 100, 100 and 250 become points 0, 1 and 2, and each second maps to the last point at
    // or before it. Seconds 100 to 249 map to 1, the later of the two points at 100; earlier
    // seconds map to -1; the last slot, 554400, maps to 2.
    window->AppendDailyData(MakePush<DailyData>(1, {100, 100, 250}));
    const std::pair<int32_t, int32_t> first[] = {{0, -1}, {99, -1}, {100, 1}, {249, 1}, {250, 2}, {554400, 2}};
    for (const auto& [slot, index] : first)
        EXPECT_EQ(window->TimeMapAt(slot), index) << slot;
    // A later push extends the map from its own time: 300 onward maps to point 3, while 251 to 299
    // keep point 2.
    window->AppendDailyData(MakePush<DailyData>(1, {300}));
    const std::pair<int32_t, int32_t> second[] = {{250, 2}, {251, 2}, {299, 2}, {300, 3}, {554400, 3}};
    for (const auto& [slot, index] : second)
        EXPECT_EQ(window->TimeMapAt(slot), index) << slot;
}

// Fault 3: a time off the map or arrays shorter than the prices raise 9, write nothing and answer nothing.
TEST_F(DailyChartWindowTest, ABadPushRaisesBeforeAnythingIsStored)
{
    auto window = Open();
    window->AppendDailyData(MakePush<DailyData>(1, {100}));
    parent.calls.clear();
    // Four bad pushes: 554401 lies one past the last slot, -1 lies before the first, and the other
    // two have a time list or a volume list shorter than the prices.
    auto shortJikan = MakePush<DailyData>(1, {200, 300});
    shortJikan.SetJikan({200});
    auto shortDeki = MakePush<DailyData>(1, {200, 300});
    shortDeki.SetDeki({1});
    const DailyData cases[] = {MakePush<DailyData>(1, {200, 554401}), MakePush<DailyData>(1, {-1}), shortJikan,
                               shortDeki};
    for (const DailyData& push : cases) {
        try {
            window->AppendDailyData(push);
            ADD_FAILURE() << "no error";
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), 9);
        }
    }
    EXPECT_TRUE(parent.calls.isEmpty());
    EXPECT_EQ(window->Pool()->GetCurSize(), 1);
    // The failed push's valid time 200 was not mapped either, so second 200 still reads point 0.
    EXPECT_EQ(window->TimeMapAt(200), 0);

    auto fx = Open(IntradayKind::Fx());
    // The FX window is checked at its own last slot: 432001 is refused and 432000 stored.
    fx->StartDraw();
    EXPECT_THROW(fx->AppendFxDailyData(MakePush<FxDailyData>(1, {432001})), platform::NumberedError);
    fx->AppendFxDailyData(MakePush<FxDailyData>(1, {432000}));
    EXPECT_EQ(fx->Pool()->GetCurSize(), 1);
}

TEST_F(DailyChartWindowTest, ADayRangeChangeEndsBeforeItAsksAgainAndDropsThePenLines)
{
    auto window = Open(IntradayKind::Exchange(), 2);
    // One temporary and one settled pen line, both dropped by the range change.
    window->Pens().AppendTempLine(1, 1);
    window->Pens().AppendLine(2, 2);
    parent.calls.clear();
    // Index 4 picks five days: the old request ends before the new one is sent, and the day picker
    // then lists five days.
    Choose(*window, "cmbDayRange", 4);
    EXPECT_EQ(parent.calls, (QStringList{"End 123202406", "Get 123202406 5"}));
    EXPECT_EQ(window->Pens().UserLines().size(), 0);
    EXPECT_EQ(window->findChild<QComboBox*>(QStringLiteral("cmbSelectDay"))->count(), 5);
    parent.calls.clear();
    Choose(*window, "cmbDayRange", 4);
    EXPECT_TRUE(parent.calls.isEmpty()) << "the same day count sends nothing";
    // ClearChart repeats the end-and-request pair with the current day count.
    window->ClearChart();
    EXPECT_EQ(parent.calls, (QStringList{"End 123202406", "Get 123202406 5"}));
}

TEST_F(DailyChartWindowTest, FxRangesAreHoursReadByItemDataAndTheGateClosesOnEveryNewRequest)
{
    auto window = Open(IntradayKind::Fx(), 1);
    auto* range = window->findChild<QComboBox*>(QStringLiteral("cmbDayRange"));
    // FX range items are labelled in hours; item 2, 72 hours, requests 3 days.
    EXPECT_EQ(range->itemText(2), QStringLiteral("72時間"));
    window->StartDraw();
    parent.calls.clear();
    Choose(*window, "cmbDayRange", 2);
    EXPECT_EQ(parent.calls, (QStringList{"End 123", "Get 123 3"}));
    // The new request closes the draw gate that StartDraw opened, and so does ClearChart's request
    // below.
    EXPECT_FALSE(window->CanDraw());
    auto* days = window->findChild<QComboBox*>(QStringLiteral("cmbSelectDay"));
    ASSERT_EQ(days->count(), 3);
    EXPECT_EQ(days->itemText(1), QStringLiteral("1日前"));
    EXPECT_EQ(days->itemData(2).toInt(), 2);
    window->StartDraw();
    window->ClearChart();
    EXPECT_FALSE(window->CanDraw());
    EXPECT_EQ(window->Nissuu(), 3);
}

// Fault 5: after a day roll the hour picker follows the new start hour and keeps the clock hour picked; a
// picked time outside the map reads as nothing.
TEST_F(DailyChartWindowTest, AnFxDayRollRebuildsTheHourPickerAndAPickOutsideTheMapShowsNothing)
{
    auto window = Open(IntradayKind::Fx(), 5);
    auto* hours = window->findChild<QComboBox*>(QStringLiteral("cmbSelectTime"));
    // With days starting at hour 7, the 24 items run from 07, and the last carries 7 + 23 = 30 as
    // data.
    ASSERT_EQ(hours->count(), 24);
    EXPECT_EQ(hours->itemText(0), QStringLiteral("07"));
    EXPECT_EQ(hours->itemData(23).toInt(), 30);
    // Unticking chkUseMouse makes the read-out follow the pickers instead of the pointer.
    window->findChild<QToolButton*>(QStringLiteral("chkUseMouse"))->setChecked(false);
    window->StartDraw();
    // One point priced 12345, which the price label shows as 123.
    window->AppendFxDailyData(MakePush<FxDailyData>(5, {4 * 86400 + 3600}, 12345));
    Choose(*window, "cmbSelectDay", 0);
    Choose(*window, "cmbSelectTime", 1);  // 08
    auto* jikan = window->findChild<QLabel*>(QStringLiteral("lblSelectJikan"));
    auto* nedan = window->findChild<QLabel*>(QStringLiteral("lblSelectNedan"));
    EXPECT_EQ(jikan->text(), QStringLiteral("08:00:00"));
    EXPECT_EQ(nedan->text(), QStringLiteral("123"));
    Common::SetFxDayHours(6);
    window->UpdatePointData();
    EXPECT_EQ(jikan->text(), QStringLiteral("07:00:00")) << "the text reads the new start hour";
    Choose(*window, "cmbSelectTime", 23);  // hour 30 read with start 6: past the end of the frame
    Choose(*window, "cmbSelectMinute", 59);
    EXPECT_EQ(jikan->text(), QString());
    Choose(*window, "cmbSelectTime", 1);
    Choose(*window, "cmbSelectMinute", 0);
    // ClearChart rebuilds the hour picker from the new start of 6 and keeps 08 as the picked clock
    // hour.
    window->ClearChart();
    EXPECT_EQ(hours->itemText(0), QStringLiteral("06"));
    EXPECT_EQ(hours->currentText(), QStringLiteral("08"));
}

TEST_F(DailyChartWindowTest, TheReadOutShowsThePlotAtOrBeforeThePickedTime)
{
    auto window = Open(IntradayKind::Exchange(), 1);
    // The read-out follows the pickers, as in the FX test.
    window->findChild<QToolButton*>(QStringLiteral("chkUseMouse"))->setChecked(false);
    auto* jikan = window->findChild<QLabel*>(QStringLiteral("lblSelectJikan"));
    window->UpdatePointData();
    EXPECT_EQ(jikan->text(), QString()) << "no data";
    // One point priced 12340. Picking 09:30:15 shows that point's time, 09:29:58, the last at or
    // before the pick.
    window->AppendDailyData(MakePush<DailyData>(1, {6 * 79200 + 5398}, 12340));
    Choose(*window, "cmbSelectTime", 1);
    Choose(*window, "cmbSelectMinute", 30);
    Choose(*window, "cmbSelectSecond", 15);
    EXPECT_EQ(jikan->text(), QStringLiteral("09:29:58"));
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblSelectNedan"))->text(), QStringLiteral("123"));
    // 09:29:57 is one second before the only point.
    Choose(*window, "cmbSelectMinute", 29);
    Choose(*window, "cmbSelectSecond", 57);
    EXPECT_EQ(jikan->text(), QString()) << "before the first point";
}

// Fault 7: a zoom that cannot be drawn falls back to 100 % once; when that fails too the window closes.
TEST_F(DailyChartWindowTest, AFailedZoomFallsBackOnceThenCloses)
{
    auto window = Open<TightWindow>();
    int zoomFailures = 0;
    int lowMemory = 0;
    QObject::connect(window.get(), &DailyChartWindow::ZoomOutOfMemory, [&] { ++zoomFailures; });
    QObject::connect(window.get(), &DailyChartWindow::LowMemory, [&] { ++lowMemory; });
    // Each call raises the ratio by 100; from 100 this one reaches 200.
    window->ChangeEnlargeRatio(100);
    EXPECT_EQ(window->Zoom().EnlargeRatio(), 200);
    // Layers wider than twice the shown width now fail, so the step to 300 fails and the fallback
    // to 100 succeeds.
    window->maxEnlargedWidth = window->ChartImage().width() * 2;
    window->ChangeEnlargeRatio(100);
    EXPECT_EQ(window->Zoom().EnlargeRatio(), 100);
    EXPECT_EQ(zoomFailures, 1);
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_EQ(window->Secondary().Width(), window->ChartImage().width());
    // Two failures: both the step and its fallback fail, so the window unloads and signals
    // LowMemory, not ZoomOutOfMemory.
    window->failuresLeft = 2;
    window->ChangeEnlargeRatio(100);
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(lowMemory, 1);
    EXPECT_EQ(zoomFailures, 1);
}

TEST_F(DailyChartWindowTest, AnEnlargedPictureBeyondThePixelBudgetFallsBackToOneHundredPercent)
{
    auto window = Open();
    const QSize shown = window->ChartImage().size();
    // Nine times the shown area fits 300 %, since 3 × 3 = 9, but not 400 %, which needs 16 times.
    window->SetPixelBudget(int64_t(shown.width()) * shown.height() * 9);  // up to 300 %
    int zoomFailures = 0;
    QObject::connect(window.get(), &DailyChartWindow::ZoomOutOfMemory, [&] { ++zoomFailures; });
    window->ChangeEnlargeRatio(100);
    window->ChangeEnlargeRatio(100);
    EXPECT_EQ(window->Zoom().EnlargeRatio(), 300);
    EXPECT_EQ(zoomFailures, 0);
    window->ChangeEnlargeRatio(100);
    EXPECT_EQ(zoomFailures, 1);
    EXPECT_EQ(window->Zoom().EnlargeRatio(), 100);
    EXPECT_TRUE(window->IsLoaded());
}

// Fault 6: a layout that runs out of drawing memory unloads the window and saves nothing afterwards.
TEST_F(DailyChartWindowTest, ALayoutOutOfMemoryUnloadsWithoutASaveAfterIt)
{
    auto window = Open<TightWindow>();
    window->show();
    int lowMemory = 0;
    QObject::connect(window.get(), &DailyChartWindow::LowMemory, [&] { ++lowMemory; });
    // Marks the unload so that any later SaveSettings call is counted.
    QObject::connect(window.get(), &DailyChartWindow::Unloaded, [&] { window->unloaded = true; });
    // The resize's one failed allocation unloads the window, and the open list loses its entry.
    window->failuresLeft = 1;
    window->resize(700, 600);
    EXPECT_FALSE(window->IsLoaded());
    EXPECT_EQ(lowMemory, 1);
    EXPECT_EQ(window->savesAfterUnload, 0);
    EXPECT_EQ(List(QStringLiteral("ShowDailys")), QString());
}

// Fault 8: a resize while zoomed keeps the view inside the smaller enlarged picture.
TEST_F(DailyChartWindowTest, AResizeWhileZoomedClampsTheView)
{
    auto window = Open();
    window->show();
    // Eight steps from 100 reach 900.
    for (int i = 0; i < 8; ++i)
        window->ChangeEnlargeRatio(100);
    EXPECT_EQ(window->Zoom().EnlargeRatio(), 900);
    const int viewX = window->Zoom().ViewX();
    // A smaller window gives a smaller enlarged picture, so the view offsets must come back inside
    // it.
    window->resize(300, 400);
    const QSize shown = window->ChartImage().size();
    EXPECT_LT(window->Zoom().ViewX(), viewX);
    EXPECT_LE(window->Zoom().ViewX(), window->Secondary().Width() - shown.width());
    EXPECT_LE(window->Zoom().ViewTop(), window->Secondary().Height() - shown.height());
}

// Pushes and pointer ticks copy only what changed; the shown chart is the one a full redraw gives.
TEST_F(DailyChartWindowTest, PartialCompositionsShowWhatAFullRedrawShows)
{
    auto window = Open();
    window->AppendDailyData(MakePush<DailyData>(1, {6 * 79200, 6 * 79200 + 1000}, 2000));
    // Each step pushes one point and moves the pointer, making partial updates of both kinds; the
    // forced refresh then redraws everything.
    for (int i = 0; i < 6; ++i) {
        window->AppendDailyData(MakePush<DailyData>(1, {6 * 79200 + 2000 + i * 3000}, 1950 + (i % 3) * 50));
        probe.at = QPoint(100 + i * 40, 60 + i * 10);
        window->MouseMoveTick();
    }
    const QImage partial = window->ChartImage().copy();
    window->RefreshDailyDataForce();
    EXPECT_TRUE(partial == window->ChartImage());
}

TEST_F(DailyChartWindowTest, PenLinesFollowThePointerOnlyAtOneHundredPercent)
{
    auto window = Open();
    window->AppendDailyData(MakePush<DailyData>(1, {6 * 79200, 6 * 79200 + 30000}));
    // At 100 % a left press and release draws one pen line.
    window->Pens().MouseDown(Qt::LeftButton, 100, 100);
    window->Pens().MouseUp(Qt::LeftButton, 200, 150);
    EXPECT_EQ(window->Pens().UserLines().size(), 1);
    window->Pens().MouseUp(Qt::RightButton, 200, 150);
    EXPECT_EQ(window->Pens().UserLines().size(), 0) << "another button removes the last line";
    // With the read-out following the mouse, the pointer at x 200 reads 08:00:00.
    probe.at = QPoint(200, 100);
    window->MouseMoveTick();
    EXPECT_EQ(window->findChild<QLabel*>(QStringLiteral("lblSelectJikan"))->text(), QStringLiteral("08:00:00"));
    window->ChangeEnlargeRatio(100);
    window->Pens().MouseDown(Qt::LeftButton, 100, 100);
    EXPECT_EQ(window->Pens().Current(), nullptr) << "zoomed, a press pans instead of drawing";
}

// Zoomed, a pan draws what comes into view and a push keeps up what was drawn: after pans in every direction
// with pushes between them, the chart shows what one that had all the data before it zoomed shows at that view.
TEST_F(DailyChartWindowTest, AZoomedChartShowsWhatARedrawShowsAfterPansAndPushes)
{
    // Opens a shown 700 by 560 window, sends 12 two-point pushes and then the first pushes of the
    // later series, and zooms to 300 %. The panned window receives that same later series one push
    // after each drag.
    const auto zoomed = [this](int pushes) {
        auto window = Open();
        window->show();
        window->resize(700, 560);
        for (int i = 0; i < 12; ++i) {
            window->AppendDailyData(
                MakePush<DailyData>(1, {6 * 79200 + i * 2400, 6 * 79200 + i * 2400 + 600}, 1900 + (i * 37) % 200));
        }
        // Prices inside the range drawn, one past it.
        for (int i = 0; i < pushes; ++i)
            window->AppendDailyData(MakePush<DailyData>(1, {6 * 79200 + 30000 + i * 1500}, i == 3 ? 2400 : 1950 + (i % 3) * 40));
        window->ChangeEnlargeRatio(100);
        window->ChangeEnlargeRatio(100);
        EXPECT_EQ(window->Zoom().EnlargeRatio(), 300);
        return window;
    };
    // Presses and releases on the picture box, offset by the given vector, to pan the zoomed view.
    const auto drag = [](DailyChartWindow& window, QPoint by) {
        auto* box = window.findChild<ChartPictureBox*>();
        box->MouseDown(Qt::LeftButton, 300, 200);
        box->MouseUp(Qt::LeftButton, 300 + by.x(), 200 + by.y());
    };
    const QPoint drags[] = {{-150, -80}, {220, 7}, {9, 130}, {-420, -310}, {95, 45}, {-60, 200}};
    auto panned = zoomed(0);
    QSet<QPair<int, int>> views;
    for (int i = 0; i < int(std::size(drags)); ++i) {
        drag(*panned, drags[i]);
        views.insert({panned->Zoom().ViewX(), panned->Zoom().ViewTop()});
        panned->AppendDailyData(MakePush<DailyData>(1, {6 * 79200 + 30000 + i * 1500}, i == 3 ? 2400 : 1950 + (i % 3) * 40));
        auto direct = zoomed(i + 1);
        // Dragging the direct window by its view minus the panned view brings it to the panned
        // view, which the two assertions confirm before the images are compared.
        drag(*direct, {direct->Zoom().ViewX() - panned->Zoom().ViewX(), direct->Zoom().ViewTop() - panned->Zoom().ViewTop()});
        ASSERT_EQ(direct->Zoom().ViewX(), panned->Zoom().ViewX());
        ASSERT_EQ(direct->Zoom().ViewTop(), panned->Zoom().ViewTop());
        const QImage& shown = panned->ChartImage();
        EXPECT_TRUE(shown == direct->ChartImage()) << "after drag " << i;
        // Sampling every third pixel keeps two equally blank images from passing as a match.
        QSet<QRgb> colours;
        for (int y = 0; y < shown.height(); y += 3) {
            for (int x = 0; x < shown.width(); x += 3)
                colours.insert(shown.pixel(x, y));
        }
        EXPECT_GT(colours.size(), 3) << "after drag " << i << ": the view shows the chart";
    }
    // Each of the six drags left the view at a different place.
    EXPECT_EQ(views.size(), int(std::size(drags))) << "every drag moved the view";
}

} // namespace
} // namespace larkspan
