/*
 * Tests DailyBarChartWindow on its four kinds: the exchange and FX daily-bar charts and the
 * exchange and FX contract-life charts. Open sets the window's codes, range and parent and loads
 * it; loading asks RecordingParent for data and lists the window in the MainWindow config, and
 * close ends the request and unlists it. Pushes are built by MakePush or MakeBarPush for whichever
 * message type the kind takes and handed over by Apply or ApplyBars. Tests then check the pool,
 * slot table, pickers, read-out labels, acknowledgements, and chart images against full redraws
 * and the screen, with FakeProbe steering pointer ticks.
 */
#include "larkspan/charts/dailybar/DailyBarChartWindow.h"

#include "larkspan/charts/common/ChartPictureBox.h"
#include "larkspan/charts/common/PointerProbe.h"
#include "larkspan/charts/dailybar/DailyBarChartParent.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "platform/core/NumberedError.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"

#include <gtest/gtest.h>

#include <chrono>

#include <QCheckBox>
#include <QComboBox>
#include <QScreen>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace larkspan {
namespace {

// Records every call of the window, one line each.
class RecordingParent : public DailyBarChartParent {
public:
    // One line per call with the codes run together: "Get 123 1 3" is ToriCD 1, ShiCD 2, ShnCD 3
    // and an empty Gen, with unit 1 and range 3.
    QStringList calls;

    void GetData(const QString& t, const QString& s, const QString& n, const QString& g, int32_t unit,
                 int16_t range) override
    {
        calls << QStringLiteral("Get %1 %2 %3").arg(t + s + n + g).arg(unit).arg(range);
    }
    void EndGetData(const QString& t, const QString& s, const QString& n, const QString& g, int32_t unit) override
    {
        calls << QStringLiteral("End %1 %2").arg(t + s + n + g).arg(unit);
    }
    void RemoveChartWindow(const QString& t, const QString& s, const QString& n, const QString& g) override
    {
        calls << QStringLiteral("Remove %1").arg(t + s + n + g);
    }
    void DataExecutedNotify(const QString& t, const QString& s, const QString& n, const QString& g,
                            int32_t unit) override
    {
        calls << QStringLiteral("Executed %1 %2").arg(t + s + n + g).arg(unit);
    }
    void LoadShnMasterWindow() override { calls << QStringLiteral("Chooser"); }
    // The last code is left out of the line, so a contract-life sibling call reads "Sibling 0 123"
    // without its month.
    void AppendSiblingChartWindow(Sibling sibling, const QString& t, const QString& s, const QString& n,
                                  const QString&) override
    {
        calls << QStringLiteral("Sibling %1 %2").arg(int(sibling)).arg(t + s + n);
    }
};

// Its overrides return the fields as set; tests change them between pointer ticks.
class FakeProbe : public PointerProbe {
public:
    bool over = true;
    QPoint at;
    bool left = false;
    bool IsOver(const QWidget*) const override { return over; }
    QPoint Position(const QWidget*) const override { return at; }
    bool IsLeftButtonDown() const override { return left; }
};

// hiduke is month times 100 plus day, so 1201 reads 12/01 and 105 reads 01/05 in the read-out.
struct Day {
    int32_t jikan;
    int16_t hiduke;
    int32_t close;
};

// Every day gets open and close equal to its close and a range of 100 either side; the codes match
// those Open sets, so the window takes the push.
template <typename Push>
Push MakePush(int range, const QList<Day>& days, const QString& shn = QStringLiteral("3"))
{
    Push push;
    push.SetToriCD(QStringLiteral("1"));
    push.SetShiCD(QStringLiteral("2"));
    push.SetShnCD(shn);
    push.SetUnit(1);
    push.SetRange(uint8_t(range));
    QList<int32_t> high, low, start, end, jikan;
    QList<int16_t> hiduke;
    for (const Day& day : days) {
        high << day.close + 100;
        // A zero close keeps a zero low, so an all-zero day can be built.
        low << (day.close ? day.close - 100 : 0);
        start << day.close;
        end << day.close;
        jikan << day.jikan;
        hiduke << day.hiduke;
    }
    push.SetHighNedan(high);
    push.SetLowNedan(low);
    push.SetStartNedan(start);
    push.SetEndNedan(end);
    push.SetJikan(jikan);
    push.SetHiduke(hiduke);
    // The requires-expressions let one template serve message types with and without volumes and a
    // month: those that have them get a volume of 10 a day and month 202406.
    if constexpr (requires { push.SetDeki(jikan); })
        push.SetDeki(QList<int32_t>(days.size(), 10));
    if constexpr (requires { push.SetGen(shn); })
        push.SetGen(QStringLiteral("202406"));
    return push;
}

// Hands a push to the window as its kind's message.
void Apply(DailyBarChartWindow& window, int range, const QList<Day>& days)
{
    // Kinds are compared by address, and a kind not matched here is handled as the exchange
    // daily-bar kind.
    if (&window.Kind() == &DailyBarKind::OneDay())
        window.AppendOneDayData(MakePush<OneDayData>(range, days));
    else if (&window.Kind() == &DailyBarKind::FxOneDay())
        window.AppendFxOneDayData(MakePush<FxOneDayData>(range, days));
    else if (&window.Kind() == &DailyBarKind::FxInheritance())
        window.AppendFxInheritanceData(MakePush<FxInheritanceData>(range, days));
    else
        window.AppendInheritanceData(MakePush<InheritanceData>(range, days));
}

class DailyBarChartWindowTest : public ::testing::Test {
protected:
    // The trailing slash is part of the folder path the config code is given; TearDown clears it
    // again.
    void SetUp() override { Common::SetConfigFolder(folder.Path() + u'/'); }
    void TearDown() override { Common::SetConfigFolder({}); }

    // Every code, the range and the parent are set before Load, which sends the data request and
    // writes the open-list entry from them. NedanKbn 2 shows prices divided by 100, so a close of
    // 1500 reads 15.
    std::unique_ptr<DailyBarChartWindow> Open(const DailyBarKind& kind = DailyBarKind::Inheritance(),
                                              const QString& shn = QStringLiteral("3"), int range = 3,
                                              const QString& gen = {}, const QString& nedanKbn = QStringLiteral("2"))
    {
        auto window = std::make_unique<DailyBarChartWindow>(kind);
        window->Gen = gen;
        window->SetParent(&parent);
        window->SetPointerProbe(&probe);
        window->ToriCD = QStringLiteral("1");
        window->ShiCD = QStringLiteral("2");
        window->ShnCD = shn;
        window->ShnMei = QStringLiteral("日経225");
        window->NedanKbn = nedanKbn;
        window->SetRange(range);
        window->Load();
        return window;
    }
    // Reads one key of the MainWindow section, where each kind keeps its list of open windows.
    static QString List(const QString& key)
    {
        return ConfigUtil().GetKeyProperty(key, QStringLiteral("MainWindow"));
    }
    // Written before Open so that Load finds it; the section name carries the window's codes.
    static void SaveRange(const char* file, const QString& section, const QString& range)
    {
        ConfigUtil store;
        store.SetPath(QString::fromLatin1(file));
        store.SaveKeyProperty(range, QStringLiteral("Range"), section);
    }
    template <typename T>
    static T* Child(QWidget* window, const char* name)
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Label texts in the order date, open, high, low, close; tests read index 0 for the date and
    // index 4 for the close.
    static QStringList ReadOut(QWidget* window)
    {
        QStringList texts;
        for (const char* name : {"lblSelectJikan", "lblSelectStart", "lblSelectTaka", "lblSelectYasu", "lblSelectNedan"})
            texts << Child<QLabel>(window, name)->text();
        return texts;
    }

    // The windows are locals inside each test, so they are destroyed before the parent and probe
    // they point at.
    test::ConfigFolder folder;
    RecordingParent parent;
    FakeProbe probe;
};

TEST_F(DailyBarChartWindowTest, EachKindLoadsListsItselfAndLeavesInOrder)
{
    struct Case {
        const DailyBarKind* kind;
        const char* gen;
        const char* list;
        const char* entry;
        const char* caption;
    };
    // The open-list entry is the codes joined by colons with a trailing comma, and the
    // contract-life entry adds its month. The caption shows that month as 2024/06, or as dashes
    // for 000000.
    const Case cases[] = {{&DailyBarKind::Inheritance(), "", "ShowInheritances", "1:2:3,", "日経225 - "},
                          {&DailyBarKind::FxInheritance(), "", "ShowFxInheritances", "1:2:3,", "日経225 - "},
                          {&DailyBarKind::FxOneDay(), "", "ShowFxOneDays", "1:2:3,", "日経225 - " " - "},
                          {&DailyBarKind::OneDay(), "202406", "ShowOneDays", "1:2:3:202406,", "日経225 - 2024/06 - "},
                          {&DailyBarKind::OneDay(), "000000", "ShowOneDays", "1:2:3:000000,", "日経225 - ------ - "}};
    for (const Case& c : cases) {
        parent.calls.clear();
        // The key is the codes run together, as RecordingParent writes them.
        const QString key = QStringLiteral("123") + QString::fromLatin1(c.gen);
        auto window = Open(*c.kind, QStringLiteral("3"), 3, QString::fromLatin1(c.gen));
        EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Get %1 1 3").arg(key)}) << c.list;
        EXPECT_EQ(List(QString::fromLatin1(c.list)), QString::fromLatin1(c.entry));
        EXPECT_TRUE(window->windowTitle().startsWith(QString::fromUtf8(c.caption))) << window->windowTitle().toStdString();
        EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral("更新")));
        parent.calls.clear();
        window->close();
        // Closing ends the request before removing the window, and afterwards the entry is gone.
        EXPECT_EQ(parent.calls, (QStringList{"End " + key + " 1", "Remove " + key})) << c.list;
        EXPECT_EQ(List(QString::fromLatin1(c.list)), QString());
    }
}

TEST_F(DailyBarChartWindowTest, ASavedRangeOutsideOneToSixIsIgnored)
{
    // Each pair is the saved text and the range expected: 1 to 6 are taken, and anything else
    // leaves Open's range of 3.
    const std::pair<const char*, int> cases[] = {{"5", 5}, {"9", 3}, {"0", 3}, {"-1", 3}, {"6", 6}, {"7", 3}};
    for (const auto& [saved, range] : cases) {
        // Both kinds' files are written; the contract-life section is also keyed by its month.
        SaveRange("InheritanceChartWindow", QStringLiteral("InheritanceChartWindow.123"), QString::fromLatin1(saved));
        SaveRange("OneDayChartWindow", QStringLiteral("OneDayChartWindow.123202406"), QString::fromLatin1(saved));
        parent.calls.clear();
        auto window = Open();
        EXPECT_EQ(window->Range(), range) << saved;
        EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Get 123 1 %1").arg(range)}) << saved;
        window->close();
        parent.calls.clear();
        auto life = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QStringLiteral("202406"));
        EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Get 123202406 1 %1").arg(range)}) << saved;
        // The push carries the range in force, so it is applied before the clear notice.
        Apply(*life, range, {{130, 1201, 1500}});
        life->ClearChart();
        EXPECT_EQ(life->Range(), range) << "a clear notice keeps the range shown";
        life->close();
    }
}

TEST_F(DailyBarChartWindowTest, PushesOfAnotherRangeAreDroppedAndAppliedOnesAcknowledgedLast)
{
    auto window = Open();
    parent.calls.clear();
    // A push of range 2 to a range-3 window is neither stored nor acknowledged.
    window->AppendInheritanceData(MakePush<InheritanceData>(2, {{130, 1201, 1500}}));
    EXPECT_TRUE(parent.calls.isEmpty());
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
    window->AppendInheritanceData(MakePush<InheritanceData>(3, {{130, 1201, 1500}, {131, 1202, 1600}}));
    // Once the two days are stored, the window acknowledges once and the pickers fill from their
    // dates: month 12 with two days.
    EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Executed 123 1")});
    EXPECT_EQ(window->Pool()->GetCurSize(), 2);
    EXPECT_EQ(Child<QComboBox>(window.get(), "cmbSelectMonth")->currentText(), QStringLiteral("12"));
    EXPECT_EQ(Child<QComboBox>(window.get(), "cmbSelectDay")->count(), 2);
}

TEST_F(DailyBarChartWindowTest, RangeChangeAndClearEndThenRequestAgainAndDropPenLines)
{
    auto window = Open();
    window->AppendLine(120, 1000);
    window->AppendTempLine(120, 1000);
    window->AppendLine(125, 1500);
    ASSERT_EQ(window->UserLineCount(), 1);
    // The combo's index is the range less one, so index 2 is range 3, the range already shown, and
    // index 5 is range 6.
    auto* range = Child<QComboBox>(window.get(), "cmbRange");
    parent.calls.clear();
    range->setCurrentIndex(2);
    emit range->activated(2);
    EXPECT_TRUE(parent.calls.isEmpty()) << "the range shown sends nothing";
    range->setCurrentIndex(5);
    emit range->activated(5);
    // A new range ends the old request, asks again with range 6 and drops the user lines.
    EXPECT_EQ(parent.calls, (QStringList{"End 123 1", "Get 123 1 6"}));
    EXPECT_EQ(window->UserLineCount(), 0);
    parent.calls.clear();
    // A clear notice sends the same pair again and leaves range 6 in place.
    window->ClearChart();
    EXPECT_EQ(parent.calls, (QStringList{"End 123 1", "Get 123 1 6"}));
    EXPECT_EQ(window->Range(), 6);
}

TEST_F(DailyBarChartWindowTest, PickedDaysShowTheirOwnPricesAfterARepeatedPushAndWithPricesHidden)
{
    // Runs once with the prices group shown and once with it hidden through the first box labelled
    // 表示; the expected read-out is the same both times.
    for (const bool pricesShown : {true, false}) {
        auto window = Open();
        if (!pricesShown) {
            for (QCheckBox* box : window->findChildren<QCheckBox*>()) {
                if (box->text() == QStringLiteral("表示")) {
                    box->setChecked(false);
                    break;
                }
            }
        }
        window->AppendInheritanceData(MakePush<InheritanceData>(3, {{120, 1129, 1000}, {121, 1130, 1100},
                                                                    {122, 1201, 1200}, {123, 1202, 1300}}));
        // Days already held come again with new prices, then a new day.
        window->AppendInheritanceData(MakePush<InheritanceData>(3, {{121, 1130, 2100}, {122, 1201, 2200},
                                                                    {124, 1203, 1400}}));
        // Six days are now stored, 1129 to 1204, and 1130 and 1201 carry the re-sent closes 2100
        // and 2200.
        window->AppendInheritanceData(MakePush<InheritanceData>(3, {{125, 1204, 1500}}));
        // With the mouse off, the month and day pickers choose the day the read-out shows.
        Child<QToolButton>(window.get(), "chkUseMouse")->setChecked(false);
        auto* month = Child<QComboBox>(window.get(), "cmbSelectMonth");
        auto* day = Child<QComboBox>(window.get(), "cmbSelectDay");
        ASSERT_EQ(month->count(), 2);
        // Each pick gives the month index, day index, date and close; the re-sent days read 21 and
        // 22, and the rest read their first closes.
        const std::tuple<int, int, const char*, const char*> picks[] = {
            {0, 0, "11/29", "10"}, {0, 1, "11/30", "21"}, {1, 0, "12/01", "22"},
            {1, 1, "12/02", "13"}, {1, 2, "12/03", "14"}, {1, 3, "12/04", "15"}};
        for (const auto& [m, d, date, close] : picks) {
            month->setCurrentIndex(m);
            day->setCurrentIndex(d);
            const QStringList texts = ReadOut(window.get());
            EXPECT_EQ(texts[0], QString::fromLatin1(date)) << pricesShown;
            EXPECT_EQ(texts[4], QString::fromLatin1(close)) << date << ' ' << pricesShown;
        }
        // Slot 0 lies before the first stored day and maps to -1; slot 132 maps to index 5, the
        // newest of the six days.
        EXPECT_EQ(window->JikanIndexAt(0), -1);
        EXPECT_EQ(window->JikanIndexAt(132), 5);
        window->close();
    }
}

TEST_F(DailyBarChartWindowTest, ReadOutBlanksPricesWithoutACloseOnlyOnTheExchangeKind)
{
    // The close expected for a day whose prices are all zero: blank on the exchange kinds, 0 on
    // the FX contract-life kind.
    const std::pair<const DailyBarKind*, const char*> kinds[] = {{&DailyBarKind::Inheritance(), ""},
                                                                 {&DailyBarKind::FxOneDay(), "0"},
                                                                 {&DailyBarKind::OneDay(), ""}};
    for (const auto& [kind, close] : kinds) {
        auto window = Open(*kind);
        Child<QToolButton>(window.get(), "chkUseMouse")->setChecked(false);
        // Slot 130 with date 105 and close 0; MakePush gives it a zero low too.
        Apply(*window, 3, {{130, 105, 0}});
        const QStringList texts = ReadOut(window.get());
        EXPECT_EQ(texts[0], QStringLiteral("01/05"));
        EXPECT_EQ(texts[4], QString::fromLatin1(close)) << kind->WindowName;
        window->close();
    }
}

TEST_F(DailyBarChartWindowTest, BadSlotsOrShortArraysRaiseBeforeAnythingIsStored)
{
    // Three pushes to refuse: a day at slot 133, past the FX daily-bar axis; a day at slot -1; and
    // dates shorter than the other arrays.
    auto window = Open(DailyBarKind::FxInheritance());
    parent.calls.clear();
    auto shortDates = MakePush<FxInheritanceData>(3, {{100, 101, 10}, {101, 102, 10}});
    // Only the dates are cut to one entry; the other arrays keep two.
    shortDates.SetHiduke({101});
    const FxInheritanceData cases[] = {MakePush<FxInheritanceData>(3, {{100, 101, 10}, {133, 102, 10}}),
                                       MakePush<FxInheritanceData>(3, {{-1, 101, 10}}), shortDates};
    for (const FxInheritanceData& push : cases) {
        try {
            window->AppendFxInheritanceData(push);
            ADD_FAILURE();
        } catch (const platform::NumberedError& error) {
            // Each refusal raises error number 9.
            EXPECT_EQ(error.Number(), 9);
        }
    }
    // The refused pushes leave the pool empty and send no acknowledgement, so the checks run
    // before any day is stored.
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
    EXPECT_TRUE(parent.calls.isEmpty());
}

TEST_F(DailyBarChartWindowTest, CodesThatCannotBeListedOrSavedStillOpen)
{
    struct Case {
        const char* shn;
        bool listed;
        bool saved;  // the sections left are checked below
    };
    // Codes with a colon or comma stay out of the open list but still get a saved section; a
    // bracket, carriage return or line feed gets neither.
    const Case cases[] = {{"3:4", false, true}, {"3,4", false, true}, {"3]4", false, false},
                          {"3\r4", false, false}, {"3\n4", false, false}};
    for (const Case& c : cases) {
        auto window = Open(DailyBarKind::Inheritance(), QString::fromLatin1(c.shn));
        // The request still goes out with the odd code.
        EXPECT_EQ(parent.calls.last(), QStringLiteral("Get 12%1 1 3").arg(QString::fromLatin1(c.shn)));
        EXPECT_EQ(List(QStringLiteral("ShowInheritances")).isEmpty(), !c.listed) << c.shn;
        window->close();
        EXPECT_EQ(List(QStringLiteral("ShowInheritances")), QString()) << c.shn;
    }
    QStringList sections;
    ConfigUtil store;
    store.SetPath(QStringLiteral("InheritanceChartWindow"));
    store.EnumSections(sections);
    // Only the two codes that could be saved left a section behind.
    EXPECT_EQ(sections, (QStringList{"InheritanceChartWindow.123:4", "InheritanceChartWindow.123,4"}));
}

TEST_F(DailyBarChartWindowTest, OpenListsCompareWholeEntries)
{
    // The listed entry "21:2:3," holds this window's "1:2:3," as a substring.
    ConfigUtil().SaveKeyProperty(QStringLiteral("21:2:3,"), QStringLiteral("ShowInheritances"),
                                 QStringLiteral("MainWindow"));
    auto window = Open();
    // The window still adds its own entry, and on close it removes only that one.
    EXPECT_EQ(List(QStringLiteral("ShowInheritances")), QStringLiteral("21:2:3,1:2:3,"));
    window->close();
    EXPECT_EQ(List(QStringLiteral("ShowInheritances")), QStringLiteral("21:2:3,"));
}

TEST_F(DailyBarChartWindowTest, SiblingButtonsOnlyOnTheFxContractLifeChart)
{
    auto daily = Open();
    // The exchange daily-bar window has four push buttons, none of them a sibling button.
    EXPECT_EQ(daily->findChildren<QPushButton*>().size(), 4) << "expand, dummy focus and the two line buttons";
    daily->close();
    auto life = Open(DailyBarKind::FxOneDay());
    parent.calls.clear();
    for (QPushButton* button : life->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("日足") || button->text() == QStringLiteral("日中足")
            || button->text() == QStringLiteral("N分足") || button->text() == QStringLiteral("一代足"))
            button->click();
    }
    // Only three sibling calls come back, numbered 0 to 2, for the four texts tried.
    EXPECT_EQ(parent.calls, (QStringList{"Sibling 0 123", "Sibling 1 123", "Sibling 2 123"}));
}

TEST_F(DailyBarChartWindowTest, PointerTickMovesTheCrossAndTheReadOut)
{
    // Range 1 and a set size give the drawing method a fixed axis to place the pointer on.
    auto window = Open(DailyBarKind::Inheritance(), QStringLiteral("3"), 1);
    window->resize(800, 600);
    window->AppendInheritanceData(MakePush<InheritanceData>(1, {{120, 1201, 1500}, {121, 1202, 1600}}));
    // The pointer sits 70 pixels right of the drawing method's x for slot 121, which the read-out
    // takes as that day.
    const int x = 70 + window->DrawMethod()->GetXFromJikan(121);
    probe.at = QPoint(x, 100);
    window->MouseMoveTick();
    EXPECT_EQ(ReadOut(window.get())[0], QStringLiteral("12/02"));
    EXPECT_EQ(ReadOut(window.get())[4], QStringLiteral("16"));
    probe.over = false;
    window->MouseMoveTick();
    // With the pointer off the chart, the read-out is not cleared.
    EXPECT_EQ(ReadOut(window.get())[0], QStringLiteral("12/02")) << "the last day found stays";
}

// The contract-life chart: its pushes, acknowledgements with its own Unit, its month list across the year end,
// a new cycle's first push filling the pickers again, and days re-sent in the middle of the table.
TEST_F(DailyBarChartWindowTest, ContractLifeCyclesKeepTheMonthListAndTheSlotTableRight)
{
    auto window = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QStringLiteral("202406"));
    parent.calls.clear();
    Apply(*window, 2, {{129, 1230, 1500}});
    EXPECT_TRUE(parent.calls.isEmpty()) << "a push of another range is dropped";
    // Four days across the year end: 12/30, 12/31, 01/05 and 01/06.
    Apply(*window, 3, {{129, 1230, 1500}, {130, 1231, 1600}, {131, 105, 1700}, {132, 106, 1800}});
    EXPECT_EQ(parent.calls, QStringList{QStringLiteral("Executed 123202406 1")});
    auto* month = Child<QComboBox>(window.get(), "cmbSelectMonth");
    auto* day = Child<QComboBox>(window.get(), "cmbSelectDay");
    ASSERT_EQ(month->count(), 2);
    // Months are listed in push order, 12 before 01, not sorted by number.
    EXPECT_EQ(month->itemText(0), QStringLiteral("12"));
    EXPECT_EQ(month->itemText(1), QStringLiteral("01"));
    Child<QToolButton>(window.get(), "chkUseMouse")->setChecked(false);
    // Picking month 01 fills the day picker with 05 and 06.
    month->setCurrentIndex(1);
    EXPECT_EQ(day->count(), 2);
    EXPECT_EQ(day->itemText(0), QStringLiteral("05"));

    // A re-sent earlier day replaces its own bar; the days after it still read their own.
    Apply(*window, 3, {{130, 1231, 2600}});
    // Only 12/31 reads its re-sent close of 26; the later days keep 17 and 18.
    const std::tuple<int, int, const char*, const char*> picks[] = {
        {0, 0, "12/30", "15"}, {0, 1, "12/31", "26"}, {1, 0, "01/05", "17"}, {1, 1, "01/06", "18"}};
    for (const auto& [m, d, date, close] : picks) {
        month->setCurrentIndex(m);
        day->setCurrentIndex(d);
        EXPECT_EQ(ReadOut(window.get())[0], QString::fromLatin1(date));
        EXPECT_EQ(ReadOut(window.get())[4], QString::fromLatin1(close)) << date;
    }
    // The re-send leaves the slot table as it was: slots 131 and 132 still map to indexes 2 and 3.
    EXPECT_EQ(window->JikanIndexAt(131), 2);
    EXPECT_EQ(window->JikanIndexAt(132), 3);

    // The same pool size after a clear notice still fills the pickers.
    window->ClearChart();
    // A clear notice empties the month picker, and the next push of the same four days fills it
    // again.
    EXPECT_EQ(month->count(), 0);
    Apply(*window, 3, {{129, 1230, 1500}, {130, 1231, 1600}, {131, 105, 1700}, {132, 106, 1800}});
    EXPECT_EQ(month->count(), 2);
}

TEST_F(DailyBarChartWindowTest, ContractLifeSlotTableFollowsTheStoredDays)
{
    auto window = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 6, QStringLiteral("202406"));
    // Days at slots 2, 3 and 5. Each slot maps to the newest day at or before it, with -1 before
    // the first day, and the last day holds up to slot 132.
    Apply(*window, 6, {{2, 701, 1500}, {3, 702, 1600}, {5, 704, 1700}});
    const std::pair<int32_t, int32_t> expected[] = {{0, -1}, {1, -1}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {132, 2}};
    for (const auto& [slot, position] : expected)
        EXPECT_EQ(window->JikanIndexAt(slot), position) << slot;
    // Re-sending slot 5 replaces that day, leaving the table and the pool's three days unchanged.
    Apply(*window, 6, {{5, 704, 1800}});
    for (const auto& [slot, position] : expected)
        EXPECT_EQ(window->JikanIndexAt(slot), position) << "after the repeat, " << slot;
    EXPECT_EQ(window->Pool()->GetCurSize(), 3);
}

// The newest day is drawn on the white-keyed temporary layer: on the composed chart its body shows red and
// none of the layer's white background comes through.
TEST_F(DailyBarChartWindowTest, ContractLifeNewestDayComposesWithoutItsWhiteBackground)
{
    auto window = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 1, QStringLiteral("202406"));
    window->resize(600, 500);
    Apply(*window, 1, {{130, 1201, 1500}, {131, 1202, 1300}});
    // The third day is pushed alone so it is drawn as the newest.
    auto push = MakePush<OneDayData>(1, {{132, 1203, 1800}});
    // An open of 1400 below a close of 1800 makes a rising day, which the test expects drawn red.
    push.SetStartNedan({1400});
    window->AppendOneDayData(push);
    const QImage& image = window->ChartImage();
    const int x = 70 + window->DrawMethod()->GetXFromJikan(132);
    int red = 0;
    int white = 0;
    // Scans nine columns centred on the newest day's x, leaving out the top 10 rows and the bottom
    // 30; the alpha byte is masked off before comparing.
    for (int y = 10; y < image.height() - 30; ++y) {
        for (int dx = -4; dx <= 4; ++dx) {
            const QRgb pixel = image.pixel(x + dx, y) & 0xFFFFFF;
            red += pixel == 0xFF0000;
            white += pixel == 0xFFFFFF;
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_EQ(white, 0);
}

// A push whose newest day is priced at the ends of int32 paints at once on every kind: the price ladder is
// bounded by the chart's pixels, not by the span.
TEST_F(DailyBarChartWindowTest, APushPricedAtTheEndsOfInt32PaintsAtOnce)
{
    // Keeps the first day at 1400 to 1600 and puts the second day's prices at the given bounds.
    const auto extreme = [](auto push, int32_t low, int32_t high) {
        push.SetHighNedan({1600, high});
        push.SetLowNedan({1400, low});
        push.SetStartNedan({1500, low});
        push.SetEndNedan({1500, high});
        return push;
    };
    // Both prices at INT32_MAX, then the full int32 span, then both at INT32_MIN.
    const std::pair<int32_t, int32_t> ranges[] = {{INT32_MAX, INT32_MAX}, {INT32_MIN, INT32_MAX}, {INT32_MIN, INT32_MIN}};
    for (const DailyBarKind* kind : {&DailyBarKind::Inheritance(), &DailyBarKind::FxInheritance(),
                                     &DailyBarKind::FxOneDay(), &DailyBarKind::OneDay()}) {
        for (const auto& [low, high] : ranges) {
            auto window = Open(*kind, QStringLiteral("3"), 1, kind->HasGen ? QStringLiteral("202406") : QString());
            window->resize(800, 500);
            const QList<Day> days{{131, 1202, 1500}, {132, 1203, 1500}};
            // Only the push is timed, and each push must finish within a second.
            const auto start = std::chrono::steady_clock::now();
            if (kind == &DailyBarKind::OneDay())
                window->AppendOneDayData(extreme(MakePush<OneDayData>(1, days), low, high));
            else if (kind == &DailyBarKind::FxOneDay())
                window->AppendFxOneDayData(extreme(MakePush<FxOneDayData>(1, days), low, high));
            else if (kind == &DailyBarKind::FxInheritance())
                window->AppendFxInheritanceData(extreme(MakePush<FxInheritanceData>(1, days), low, high));
            else
                window->AppendInheritanceData(extreme(MakePush<InheritanceData>(1, days), low, high));
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1))
                << kind->WindowName << ' ' << low << ".." << high;
        }
    }
}

TEST_F(DailyBarChartWindowTest, ContractLifePushesWithBadSlotsOrShortArraysAreRefusedWhole)
{
    auto window = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QStringLiteral("202406"));
    parent.calls.clear();
    // Builds a two-day push and shortens one int32 array, named by member pointer, to a single
    // entry.
    const auto cut = [](auto set) {
        auto push = MakePush<OneDayData>(3, {{100, 101, 10}, {101, 102, 10}});
        (push.*set)(QList<int32_t>{10});
        return push;
    };
    auto shortDates = MakePush<OneDayData>(3, {{100, 101, 10}, {101, 102, 10}});
    shortDates.SetHiduke({101});
    // Slot 134 is used here because the contract-life chart takes slot 133, as the test of the
    // slot beyond the axis shows.
    const OneDayData cases[] = {MakePush<OneDayData>(3, {{100, 101, 10}, {134, 102, 10}}),
                                MakePush<OneDayData>(3, {{134, 101, 10}}),
                                cut(&OneDayData::SetDeki),
                                cut(&OneDayData::SetHighNedan),
                                cut(&OneDayData::SetLowNedan),
                                cut(&OneDayData::SetStartNedan),
                                cut(&OneDayData::SetEndNedan),
                                shortDates};
    for (const OneDayData& push : cases) {
        try {
            window->AppendOneDayData(push);
            ADD_FAILURE();
        } catch (const platform::NumberedError& error) {
            EXPECT_EQ(error.Number(), 9);
        }
    }
    // Nothing from any refused push is stored.
    EXPECT_EQ(window->Pool()->GetCurSize(), 0);
    EXPECT_TRUE(parent.calls.isEmpty()) << "nothing is acknowledged";
}

// The exchange contract-life chart takes a day one slot beyond its axis into the pool, without an entry of its
// own in the slot table; the daily-bar kinds and the FX contract-life chart keep to the axis.
TEST_F(DailyBarChartWindowTest, OnlyTheContractLifeChartTakesADayOneSlotBeyondTheAxis)
{
    for (const DailyBarKind* kind : {&DailyBarKind::Inheritance(), &DailyBarKind::FxInheritance(),
                                     &DailyBarKind::FxOneDay(), &DailyBarKind::OneDay()}) {
        SCOPED_TRACE(kind->WindowName);
        auto window = Open(*kind, QStringLiteral("3"), 1, kind->HasGen ? QStringLiteral("202406") : QString());
        window->resize(600, 500);
        parent.calls.clear();
        // Every other kind refuses a push with a day at slot 133 as a whole, with error 9, storing
        // and acknowledging nothing.
        if (kind != &DailyBarKind::OneDay()) {
            try {
                Apply(*window, 1, {{131, 1201, 1500}, {133, 1203, 1700}});
                ADD_FAILURE() << "slot 133 taken";
            } catch (const platform::NumberedError& error) {
                EXPECT_EQ(error.Number(), 9);
            }
            EXPECT_EQ(window->Pool()->GetCurSize(), 0);
            EXPECT_TRUE(parent.calls.isEmpty());
            continue;
        }
        // The contract-life chart stores both days.
        Apply(*window, 1, {{131, 1201, 1500}, {133, 1203, 1700}});
        EXPECT_EQ(window->Pool()->GetCurSize(), 2);
        EXPECT_EQ(window->JikanIndexAt(132), 0) << "the slots up to the axis's end point at the day before";
        // Slot 133 itself has no slot-table entry, so asking for it raises.
        EXPECT_THROW(window->JikanIndexAt(133), platform::NumberedError) << "no entry of its own";
        // Re-sending slot 133 replaces the stored day rather than adding one.
        Apply(*window, 1, {{133, 1203, 1800}});
        EXPECT_EQ(window->Pool()->GetCurSize(), 2) << "a re-sent day replaces its own";
        // Index 1 in the pool is the day at slot 133, now closing at 1800.
        EXPECT_EQ(static_cast<const DailyBar&>(*window->Pool()->GetValue(1)).End, 1800);
        EXPECT_EQ(window->JikanIndexAt(132), 0);
        // Two acknowledgements, one per applied push, the last for the re-send.
        EXPECT_EQ(parent.calls.size(), 2);
        EXPECT_TRUE(parent.calls.last().startsWith(QStringLiteral("Executed "))) << parent.calls.last().toStdString();
        // Slot 134 is refused, and no third acknowledgement follows.
        EXPECT_THROW(Apply(*window, 1, {{134, 1204, 1800}}), platform::NumberedError) << "one slot further is refused";
        EXPECT_EQ(parent.calls.size(), 2);
    }
}

TEST_F(DailyBarChartWindowTest, ContractLifeListEntriesAreWholeAndCarryTheMonth)
{
    // An entry for ToriCD 11 is in the list first, holding this window's entry as a substring.
    ConfigUtil().SaveKeyProperty(QStringLiteral("11:2:3:202406,"), QStringLiteral("ShowOneDays"),
                                 QStringLiteral("MainWindow"));
    auto window = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QStringLiteral("202406"));
    EXPECT_EQ(List(QStringLiteral("ShowOneDays")), QStringLiteral("11:2:3:202406,1:2:3:202406,"));
    window->close();
    EXPECT_EQ(List(QStringLiteral("ShowOneDays")), QStringLiteral("11:2:3:202406,"));
    const QString log = folder.Path() + QStringLiteral("/errors.log");
    // Months holding a list separator are not listed. The refusal goes to the error log, which is
    // set only while the window opens.
    for (const char* gen : {"2024:06", "2024,06"}) {
        QFile::remove(log);
        Common::SetErrorLogPath(log);
        auto odd = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QString::fromLatin1(gen));
        Common::SetErrorLogPath({});
        EXPECT_EQ(List(QStringLiteral("ShowOneDays")), QStringLiteral("11:2:3:202406,")) << gen;
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the refusal is logged";
        // The logged text holds the codes and the odd month run together.
        EXPECT_TRUE(file.readAll().contains(QByteArray("123") + gen)) << gen;
        odd->close();
        EXPECT_EQ(List(QStringLiteral("ShowOneDays")), QStringLiteral("11:2:3:202406,")) << gen;
    }
}

TEST_F(DailyBarChartWindowTest, ContractLifeSiblingButtonsCarryTheMonthAndTheVolumeGroupStaysIdle)
{
    auto life = Open(DailyBarKind::OneDay(), QStringLiteral("3"), 3, QStringLiteral("202406"));
    parent.calls.clear();
    for (QPushButton* button : life->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("日足") || button->text() == QStringLiteral("日中足")
            || button->text() == QStringLiteral("N分足") || button->text() == QStringLiteral("一代足"))
            button->click();
    }
    // The recording parent leaves out the month, so the calls read the same as on the FX chart.
    EXPECT_EQ(parent.calls, (QStringList{"Sibling 0 123", "Sibling 1 123", "Sibling 2 123"}));
    // Clicking ▼ opens the panel.
    for (QPushButton* button : life->findChildren<QPushButton*>()) {
        if (button->text() == QStringLiteral("▼"))
            button->click();  // the panel open: only the volume group stays disabled
    }
    int idle = 0;
    for (QCheckBox* box : life->findChildren<QCheckBox*>()) {
        if (box->text() == QStringLiteral("表示") && !box->isEnabled()) {
            ++idle;
            EXPECT_FALSE(box->isHidden()) << "the volume group is shown, disabled";
        }
    }
    // Exactly one 表示 box is disabled, and it is still shown.
    EXPECT_EQ(idle, 1);
}


// ---- Pushes against full redraws ------------------------------------------------------------------------

struct Bar {
    // jikan is the slot and hiduke is month times 100 plus day; the rest are the prices and volume
    // the push carries.
    int32_t jikan;
    int16_t hiduke;
    int32_t open, high, low, close, deki;
};

// Unlike MakePush, each price and the volume come from the bar; the codes are fixed at 1, 2 and 3.
template <typename Push>
Push MakeBarPush(int range, const QList<Bar>& bars)
{
    Push push;
    push.SetToriCD(QStringLiteral("1"));
    push.SetShiCD(QStringLiteral("2"));
    push.SetShnCD(QStringLiteral("3"));
    push.SetUnit(1);
    push.SetRange(uint8_t(range));
    QList<int32_t> high, low, start, end, deki, jikan;
    QList<int16_t> hiduke;
    for (const Bar& bar : bars) {
        high << bar.high;
        low << bar.low;
        start << bar.open;
        end << bar.close;
        deki << bar.deki;
        jikan << bar.jikan;
        hiduke << bar.hiduke;
    }
    push.SetHighNedan(high);
    push.SetLowNedan(low);
    push.SetStartNedan(start);
    push.SetEndNedan(end);
    push.SetJikan(jikan);
    push.SetHiduke(hiduke);
    if constexpr (requires { push.SetDeki(deki); })
        push.SetDeki(deki);
    if constexpr (requires { push.SetGen(QString()); })
        push.SetGen(QStringLiteral("202406"));
    return push;
}

void ApplyBars(DailyBarChartWindow& window, int range, const QList<Bar>& bars)
{
    if (&window.Kind() == &DailyBarKind::OneDay())
        window.AppendOneDayData(MakeBarPush<OneDayData>(range, bars));
    else if (&window.Kind() == &DailyBarKind::FxOneDay())
        window.AppendFxOneDayData(MakeBarPush<FxOneDayData>(range, bars));
    else if (&window.Kind() == &DailyBarKind::FxInheritance())
        window.AppendFxInheritanceData(MakeBarPush<FxInheritanceData>(range, bars));
    else
        window.AppendInheritanceData(MakeBarPush<InheritanceData>(range, bars));
}

// A day of a slot: a month takes 22 slots and starts in May.
Bar DayOf(int32_t slot, int32_t closeShift = 0, int32_t deki = 0)
{
    // Worked for slot 100: 3700 % 23 = 20, so the open is 160000; 1700 % 9 = 8, so the close is
    // 160000 + 4 × 400 = 161600, the high 162200, the low 159400, the date 913 and the volume 150.
    const int32_t open = 150000 + slot * 37 % 23 * 500;
    const int32_t close = open + (slot * 17 % 9 - 4) * 400 + closeShift;
    // Slot 130 gives date 1021 (month 5 + 130 / 22, day 130 % 22 + 1), the 10/21 the pointer tests
    // read. A volume of 0 selects the formula instead.
    return {slot, int16_t((5 + slot / 22) * 100 + slot % 22 + 1), open, std::max(open, close) + 600,
            std::min(open, close) - 600, close, deki ? deki : slot * 7 % 300 + 50};
}

// Where two pictures differ: the count of differing pixels and the first of them.
std::string Difference(const QImage& a, const QImage& b)
{
    // Runs row by row; count++ == 0 holds only for the first difference, so first is the topmost,
    // leftmost differing pixel.
    if (a.size() != b.size())
        return "sizes differ";
    int count = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = QPoint(x, y);
        }
    }
    return std::to_string(count) + " pixels differ, the first at " + std::to_string(first.x()) + ","
           + std::to_string(first.y());
}

// Each push leaves the chart and the read-out exactly as a full redraw of the same state draws them, on every
// kind: one window takes the pushes alone, its twin takes them too and then redraws everything. The pushes
// are those a trading day brings and those that move what the frame shows.
TEST_F(DailyBarChartWindowTest, EachPushPaintsWhatAFullRedrawOfTheSameStatePaints)
{
    QList<Bar> history;
    for (int32_t slot = 100; slot <= 130; ++slot)
        history << DayOf(slot);
    // Slot 131 with its date moved one day on, for the step that changes the live day's date.
    Bar redated = DayOf(131, 800);
    redated.hiduke = int16_t(redated.hiduke + 1);
    Bar beyond = DayOf(131, 800);
    // 200000 is above every price DayOf gives for slots 100 to 131, so the price axis has to grow.
    beyond.high = 200000;
    // A day at slot 131 with every field zero, which the step expects to be skipped.
    Bar empty{131, 0, 0, 0, 0, 0, 0};
    const std::pair<const char*, QList<Bar>> steps[] = {
        {"the live day rises and trades more", {DayOf(130, 300, 400)}},
        {"the live day falls and trades less", {DayOf(130, -900, 60)}},
        {"the live day falls below its open", {DayOf(130, -2400, 61)}},
        {"a new day", {DayOf(131)}},
        {"the new day moves", {DayOf(131, 800, 200)}},
        {"a high beyond the price axis", {beyond}},
        {"a volume beyond any other, with new volume captions", {DayOf(131, 800, 5000)}},
        {"the live day's date changes", {redated}},
        {"an older day re-sent lower, trading less", {DayOf(120, -1600, 5)}},
        {"the live day and the one before it", {DayOf(130, 400, 90), DayOf(131, -400, 80)}},
        {"an empty day is skipped", {empty}},
        {"the live day moves again", {DayOf(131, 1200, 300)}},
    };
    for (const DailyBarKind* kind : {&DailyBarKind::Inheritance(), &DailyBarKind::FxInheritance(),
                                     &DailyBarKind::OneDay(), &DailyBarKind::FxOneDay()}) {
        const QString gen = kind->HasGen ? QStringLiteral("202406") : QString();
        auto pushed = Open(*kind, QStringLiteral("3"), 2, gen);
        auto redrawn = Open(*kind, QStringLiteral("3"), 2, gen);
        // Both twins get the same history, temporary line and user line, so they differ only in
        // how later steps reach the picture.
        for (DailyBarChartWindow* window : {pushed.get(), redrawn.get()}) {
            window->resize(900, 600);
            ApplyBars(*window, 2, history);
            window->AppendTempLine(95, 140000);
            window->AppendLine(132, 170000);
        }
        // Puts the pointer over slot 130 on both windows, so each read-out shows a day while the
        // steps run.
        probe.at = QPoint(70 + pushed->DrawMethod()->GetXFromJikan(130), 200);
        for (DailyBarChartWindow* window : {pushed.get(), redrawn.get()})
            window->MouseMoveTick();
        ASSERT_FALSE(pushed->ChartImage().isNull());
        // The steps run in order on the same pair, so each starts from the state the step before
        // left.
        for (const auto& [what, bars] : steps) {
            ApplyBars(*pushed, 2, bars);
            ApplyBars(*redrawn, 2, bars);
            // The twin repaints in full and updates its read-out after the same push, giving the
            // picture the push alone must match.
            redrawn->RefreshDataForce();
            redrawn->UpdatePointData();
            EXPECT_TRUE(pushed->ChartImage() == redrawn->ChartImage())
                << kind->WindowName << ", " << what << ": " << Difference(pushed->ChartImage(), redrawn->ChartImage());
            EXPECT_EQ(ReadOut(pushed.get()), ReadOut(redrawn.get())) << kind->WindowName << ", " << what;
            // After each push, the pool is expected to owe no further redraw.
            EXPECT_FALSE(pushed->Pool()->IsRefreshNecesaly()) << kind->WindowName << ", " << what << ": no redraw left owed";
        }
        // Every step kept slot 130 in place, so the pointer still reads 10/21 at the end.
        EXPECT_EQ(ReadOut(pushed.get())[0], QStringLiteral("10/21")) << kind->WindowName << ": the pointer reads a day";
    }
}

// Counts the paints of the widgets it watches.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // Returning false lets each paint event reach the label as usual.
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// A push repaints the read-out's labels only when it changes their texts: none when they are blank (no day
// under the pointer) or show an older day, and some when they show the day the push changes.
TEST_F(DailyBarChartWindowTest, APushRepaintsTheReadOutLabelsOnlyWhenItChangesThem)
{
    auto window = Open(DailyBarKind::Inheritance(), QStringLiteral("3"), 2);
    window->show();
    QList<Bar> history;
    for (int32_t slot = 100; slot <= 130; ++slot)
        history << DayOf(slot);
    ApplyBars(*window, 2, history);
    PaintCounter counter;
    for (const char* name : {"lblSelectJikan", "lblSelectStart", "lblSelectTaka", "lblSelectYasu", "lblSelectNedan"})
        Child<QLabel>(window.get(), name)->installEventFilter(&counter);
    // Each row gives where the pointer is, the date it reads, the shift given to slot 130's close,
    // and whether the push should change the labels.
    const std::tuple<const char*, QPoint, const char*, int32_t, bool> pointers[] = {
        {"blank", QPoint(5, 5), "", 400, false},
        {"an older day", QPoint(70 + window->DrawMethod()->GetXFromJikan(120), 200), "10/11", 800, false},
        {"the pushed day", QPoint(70 + window->DrawMethod()->GetXFromJikan(130), 200), "10/21", 1200, true}};
    for (const auto& [what, at, date, shift, changes] : pointers) {
        probe.at = at;
        window->MouseMoveTick();
        // Lets the pointer's repaints finish before the count is reset.
        test::Spin(50);
        const QStringList shown = ReadOut(window.get());
        EXPECT_EQ(shown[0], QString::fromLatin1(date)) << what;
        counter.paints = 0;
        // Each push gives slot 130 a different shift, so its texts do change.
        ApplyBars(*window, 2, {DayOf(130, shift, 300)});
        if (changes) {
            EXPECT_TRUE(test::WaitFor([&] { return counter.paints > 0; })) << what;
            EXPECT_NE(ReadOut(window.get()), shown) << what;
        } else {
            // Waits the same spell again to show that no paint came.
            test::Spin(50);
            EXPECT_EQ(ReadOut(window.get()), shown) << what;
            EXPECT_EQ(counter.paints, 0) << what;
        }
    }
}

// The shown chart is its picture after every push: a push repaints only the columns it changed, and the
// window on the screen still matches the picture pixel for pixel.
TEST_F(DailyBarChartWindowTest, TheShownChartIsItsPictureAfterEveryPush)
{
    auto window = Open(DailyBarKind::Inheritance(), QStringLiteral("3"), 2);
    window->show();
    QList<Bar> history;
    for (int32_t slot = 100; slot <= 130; ++slot)
        history << DayOf(slot);
    ApplyBars(*window, 2, history);
    // The picture box inside the window is found by type.
    auto* box = window->findChild<ChartPictureBox*>();
    PaintCounter counter;
    box->installEventFilter(&counter);
    // The first paint must have happened before any grabs are compared.
    ASSERT_TRUE(test::WaitFor([&] { return counter.paints > 0; }));
    const std::pair<const char*, QList<Bar>> pushes[] = {
        {"the live day rises", {DayOf(130, 300, 400)}},
        {"the live day falls and trades less", {DayOf(130, -900, 60)}},
        {"an older day re-sent", {DayOf(120, -1600, 5)}},
        {"a new day", {DayOf(131)}},
        {"the new day moves", {DayOf(131, 800, 200)}},
    };
    for (const auto& [what, bars] : pushes) {
        const int before = counter.paints;
        ApplyBars(*window, 2, bars);
        ASSERT_TRUE(test::WaitFor([&] { return counter.paints > before; })) << what;
        // A further 20 ms lets the paint reach the screen before it is grabbed.
        test::Spin(20);
        const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage chart = window->ChartImage().convertToFormat(QImage::Format_RGB32);
        // Crops the grab to the box's place in the window and the chart's size.
        const QImage part = shown.copy(QRect(box->mapTo(window.get(), QPoint(0, 0)), chart.size()));
        EXPECT_TRUE(part == chart) << what << ": " << Difference(part, chart);
    }
}

// The newest day's close stands in the right margin when the newest day is at the right end of the axis, as
// on the FX kinds: written 25 pixels right of the day in the temporary picture's own face, or, where that
// would run past the picture's edge, moved left; either way at least two clear pixels from the frame's right
// edge and from the picture's edge.
TEST_F(DailyBarChartWindowTest, TheNewestCloseInTheRightMarginTouchesNeitherTheFrameNorTheEdge)
{
    struct Case {
        const DailyBarKind* kind;
        QString nedanKbn;
        int32_t close;
        bool atItsPlace;
    };
    // FX class 5 with a close expected to be moved left, and FX class 6 with one expected at its
    // place.
    const Case cases[] = {{&DailyBarKind::FxInheritance(), QStringLiteral("5"), 104103, false},
                          {&DailyBarKind::FxOneDay(), QStringLiteral("6"), 12345, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind->WindowName);
        auto window = Open(*c.kind, QStringLiteral("3"), 1, {}, c.nedanKbn);
        window->resize(600, 500);
        // A single day at the axis's last slot makes it the newest day at the right end.
        Apply(*window, 1, {{DailyBarKind::LastSlot, 1203, c.close}});
        const QImage& image = window->ChartImage();
        // Columns right of frameEdge lie in the margin; the bottom 30 rows are left out of the
        // scan.
        const int frameEdge = image.width() - 51;
        const int x = 70 + window->DrawMethod()->GetXFromJikan(DailyBarKind::LastSlot);
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height() - 30; ++y) {
            for (int col = frameEdge + 1; col < image.width(); ++col) {
                if ((image.pixel(col, y) & 0xFFFFFF) != 0xFFFFFF) {
                    left = std::min(left, col);
                    right = std::max(right, col);
                }
            }
        }
        ASSERT_GE(right, 0) << "the close is written";
        // The text must be more than two columns clear of the frame, and of the picture's right
        // edge.
        EXPECT_GT(left, frameEdge + 2);
        EXPECT_LT(right, image.width() - 2);
        if (c.atItsPlace) {
            EXPECT_GE(left, x + 25);
        }
    }
}

} // namespace
} // namespace larkspan
