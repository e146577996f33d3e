/*
 * Tests CircuitBreakerNotifyWindow. The fixture writes the window's section into a temporary
 * settings folder and installs RecordingSoundPlayer as the platform sound instance. It then loads
 * a window whose master list comes from a lambda that reads the fixture's masters member each time
 * it runs. CountingParent counts subscribe and end requests, so tests can check when the window
 * subscribes. Pushes built with the support header's Element, Push, Master and Collect drive the
 * grid's cell texts, colours and sounds. Other tests cover settings keys, the refusal to close,
 * month overflow, master rebuilds and sizing.
 */
#include "larkspan/circuitbreaker/CircuitBreakerNotifyParent.h"
#include "larkspan/circuitbreaker/CircuitBreakerNotifyWindow.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/ContractMonth.h"
#include "larkspan/grid/GridControl.h"
#include "platform/sound/SoundPlayer.h"
#include "tests/larkspan/circuitbreaker/CircuitBreakerTestSupport.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/QStringPrinter.h"

#include <QApplication>
#include <QTableView>
#include <QCoreApplication>
#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

// Counts subscription starts and ends; it is reset with parent = {} where one fixture runs several
// loads.
class CountingParent : public CircuitBreakerNotifyParent {
public:
    void GetCircuitBreaker() override { ++gets; }
    void EndGetCircuitBreaker() override { ++ends; }
    int gets = 0;
    int ends = 0;
};

// Records each requested path, in order, instead of playing it.
class RecordingSoundPlayer : public platform::SoundPlayer {
public:
    void Play(const QString& path) override { played << path; }
    QStringList played;
};

// Expected sound paths are the program's folder, a slash and the configured name, so a name that
// starts with a slash yields a double slash.
QString AppFile(const QString& name)
{
    return QCoreApplication::applicationDirPath() + u'/' + name;
}

class CircuitBreakerNotifyWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before any Load so the window reads this test's file; the sound instance is set here
        // so every Play lands in sounds.
        Common::SetConfigFolder(config.Path());
        platform::SoundPlayer::SetInstance(&sounds);
    }
    void TearDown() override
    {
        // Some tests destroy the window themselves, so Unload runs only if one is left; the sound
        // instance is then cleared before the member player is destroyed.
        if (window)
            window->Unload();
        platform::SoundPlayer::SetInstance(nullptr);
        Common::SetConfigFolder(QString());
    }

    // Writes the window's section, then loads a window over the masters.
    void Load(const QStringList& section, std::shared_ptr<CircuitBreakerPool::Masters> list = ThreeProducts())
    {
        QStringList extra{u"[CircuitBreakerNotifyWindow]"_s};
        extra += section;
        // The section header goes first, then the case's key lines.
        config.Write(1, u"00"_s, extra);
        masters = std::move(list);
        window = std::make_unique<CircuitBreakerNotifyWindow>();
        // The lambda reads masters when the window calls it, not now.
        window->SetParent(&parent, [this] { return masters; });
        window->Load();
        // An assertion inside a helper only returns from the helper, so callers wrap Load in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(window->IsLoaded());
    }

    GridControl& Grid() const { return window->Spread(); }
    QString Text(int32_t col, int32_t row) const { return Grid().GetText(col, row); }
    // Moves the grid's current cell and reads that cell's background colour.
    uint32_t Back(int32_t col, int32_t row) const
    {
        Grid().SetCol(col);
        Grid().SetRow(row);
        return Grid().BackColor();
    }

    ConfigFolder config;
    CountingParent parent;
    RecordingSoundPlayer sounds;
    std::shared_ptr<CircuitBreakerPool::Masters> masters;
    std::unique_ptr<CircuitBreakerNotifyWindow> window;
};

TEST_F(CircuitBreakerNotifyWindowTest, RowsFollowTheMastersOnParityColoursUnderTheHeader)
{
    ASSERT_NO_FATAL_FAILURE(Load({}));
    GridControl& grid = Grid();
    EXPECT_EQ(window->windowTitle(), u"サーキットブレーカー通知"_s);
    // Three products give a header row and rows 2 to 4; seven columns hold the name and up to six
    // months.
    ASSERT_EQ(grid.MaxRows(), 4);
    EXPECT_EQ(grid.MaxCols(), 7);
    EXPECT_EQ(Text(1, 1), u"銘柄"_s);
    EXPECT_EQ(Text(2, 1), u"限月／状況"_s);
    // Zero-based view coordinates: row 0, column 1 is the grid's second header cell, which spans
    // columns 2 to 7.
    EXPECT_EQ(grid.View()->columnSpan(0, 1), 6);
    EXPECT_EQ(Back(3, 1), 0x804000u);
    grid.SetCol(1);
    grid.SetRow(1);
    EXPECT_EQ(grid.ForeColor(), 0xFFFFFFu);

    const QStringList names{u"金"_s, u"白金"_s, u"日経225mini"_s};
    for (int32_t row = 2; row <= 4; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Text(1, row), names[row - 2]);
        // Each product's record stores the grid row it was drawn in; the window uses that row for
        // later pushes.
        EXPECT_EQ(window->Pool().GetCurrentCircuitBreakerDatas()->At(row - 2).second->CurRow, row);
        // Even rows get 0xF0F0F0 and odd rows 0xFFFFFF, in filled and empty cells alike.
        EXPECT_EQ(Back(1, row), row % 2 ? 0xFFFFFFu : 0xF0F0F0u);
        EXPECT_EQ(Back(4, row), row % 2 ? 0xFFFFFFu : 0xF0F0F0u);
        grid.SetCol(2);
        grid.SetRow(row);
        EXPECT_EQ(grid.ForeColor(), 0u);
        EXPECT_TRUE(grid.Lock());
        EXPECT_EQ(grid.FontName(), u"ＭＳ ゴシック"_s);
        EXPECT_EQ(grid.FontSize(), 10);
        EXPECT_EQ(grid.TypeHAlign(), GridControl::HAlign::Center);
    }
    // Each row: the name, its months from column 2, then an empty cell.
    EXPECT_EQ(QStringList({Text(2, 2), Text(3, 2), Text(4, 2)}), (QStringList{u"26/12"_s, u"27/02"_s, QString()}));
    EXPECT_EQ(QStringList({Text(2, 3), Text(3, 3), Text(4, 3)}), (QStringList{u"27/02"_s, u"27/04"_s, QString()}));
    EXPECT_EQ(Text(4, 4), u"27/02"_s);
    const CircuitBreakerShn& gold = *window->Pool().GetCurrentCircuitBreakerDatas()->At(0).second;
    // Gold's second month, index 1, was drawn in column 3, and each month records its column the
    // same way.
    EXPECT_EQ(gold.GenDatas.At(1).second->CurCol, 3);
}

TEST_F(CircuitBreakerNotifyWindowTest, NoProductsLeaveTheHeaderAlone)
{
    // An empty master collection still loads and leaves only the header row.
    ASSERT_NO_FATAL_FAILURE(Load({}, Collect({})));
    EXPECT_EQ(Grid().MaxRows(), 1);
    EXPECT_EQ(Text(1, 1), u"銘柄"_s);
}

TEST_F(CircuitBreakerNotifyWindowTest, APushRedsItsCellAndALiftGivesTheRowColourBack)
{
    ASSERT_NO_FATAL_FAILURE(Load({}));
    // A status of the form "Circuit Breaker(...)" shows just the text in the parentheses, after a
    // CR, under the month; "停止" shows unchanged.
    window->ReflectAll(Push({Element{u"11"_s, u"202702"_s, u"Circuit Breaker(60秒後終了)"_s},
                             Element{u"12"_s, u"202704"_s, u"停止"_s}})
                           .get());
    EXPECT_EQ(Text(3, 2), u"27/02\r60秒後終了"_s);
    // An active state sets the cell to 0x0000FF.
    EXPECT_EQ(Back(3, 2), 0x0000FFu);
    EXPECT_EQ(Text(3, 3), u"27/04\r停止"_s);
    EXPECT_EQ(Back(3, 3), 0x0000FFu);
    EXPECT_EQ(Text(2, 2), u"26/12"_s) << "an untouched month keeps its text";
    // Row 2 is even, so its untouched cell keeps 0xF0F0F0.
    EXPECT_EQ(Back(2, 2), 0xF0F0F0u);

    // Empty statuses lift the state: the text keeps a trailing CR and the colour returns to the
    // row's parity colour, 0xF0F0F0 on row 2 and 0xFFFFFF on row 3.
    window->ReflectAll(Push({Element{u"11"_s, u"202702"_s, {}}, Element{u"12"_s, u"202704"_s, {}}}).get());
    EXPECT_EQ(Text(3, 2), u"27/02\r"_s);
    EXPECT_EQ(Back(3, 2), 0xF0F0F0u);
    EXPECT_EQ(Back(3, 3), 0xFFFFFFu);
}

TEST_F(CircuitBreakerNotifyWindowTest, NoListChangesNothingAndLeavesTheTrace)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"SoundIsOutPut=True"_s}));
    // An unchanged depth after the call shows that the null path leaves its trace balanced.
    const int32_t depth = Common::TraceDepth();
    window->ReflectAll(nullptr);
    EXPECT_EQ(Common::TraceDepth(), depth);
    // Sounds are enabled here, yet a null list plays nothing.
    EXPECT_TRUE(sounds.played.isEmpty());
    EXPECT_EQ(Text(2, 2), u"26/12"_s);
}

struct SettingsCase {
    const char* name;
    QStringList section;
    int gets;
    bool shown;
    int ends;
};

TEST_F(CircuitBreakerNotifyWindowTest, NoticesOnSubscribeOnceAndShowTheWindowOffNeither)
{
    // The default behaves like off: neither subscribes nor shows the window.
    const QList<SettingsCase> cases{
        {"default", {}, 0, false, 0},
        {"off", {u"NotifyCircuitBreaker=False"_s}, 0, false, 0},
        {"on", {u"NotifyCircuitBreaker=True"_s}, 1, true, 1},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture's parent survives across cases, so its counters are reset for each case.
        parent = {};
        ASSERT_NO_FATAL_FAILURE(Load(c.section));
        EXPECT_EQ(parent.gets, c.gets);
        EXPECT_EQ(window->isVisible(), c.shown);
        window->Load();
        // A repeated Load on a loaded window neither subscribes again nor redoes anything.
        EXPECT_EQ(parent.gets, c.gets) << "a second load runs nothing again";
        window->Unload();
        EXPECT_EQ(parent.ends, c.ends);
        EXPECT_FALSE(window->IsLoaded());
        // Dropping the window here makes the next Load build a new one and lets TearDown skip its
        // Unload.
        window.reset();
    }
}

TEST_F(CircuitBreakerNotifyWindowTest, TheFirstLoadWritesAllEightKeys)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"SoundIsOutPut=True"_s}));
    ConfigUtil settings;
    QStringList keys, values;
    // The section's keys in file order; the key written beforehand keeps first place and its value
    // True.
    settings.EnumKeyAndValue(u"CircuitBreakerNotifyWindow"_s, keys, values);
    EXPECT_EQ(keys, (QStringList{u"SoundIsOutPut"_s, u"Width"_s, u"Height"_s, u"Top"_s, u"Left"_s,
                                 u"NotifyCircuitBreaker"_s, u"CBNotifySoundFile"_s, u"CBEndNotifySoundFile"_s}));
    EXPECT_EQ(values[0], u"True"_s);
}

TEST_F(CircuitBreakerNotifyWindowTest, TheUserCannotCloseTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"NotifyCircuitBreaker=True"_s}));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // close() is refused: the window stays loaded and visible and sends no end request.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->IsLoaded());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(parent.ends, 0);
}

struct SoundCase {
    const char* name;
    QStringList section;
    // A nullopt in this list is passed to Push as is.
    QList<std::optional<Element>> push;
    QStringList played;
};

TEST_F(CircuitBreakerNotifyWindowTest, EachPushPlaysTheNoticeOrTheEndSound)
{
    const QString cb = u"Circuit Breaker(60秒後終了)"_s;
    const QStringList on{u"SoundIsOutPut=True"_s};
    // Any in-force state on a known month plays the notice sound, cbsound01.wav; lifts only, an
    // empty push, or a state on an unlisted month play the end sound, cbsound02.wav.
    // SoundIsOutPut=False plays nothing, and the file keys replace either name.
    const QList<SoundCase> cases{
        {"one in force among lifts", on,
         {Element{u"11"_s, u"202612"_s, {}}, Element{u"11"_s, u"202702"_s, cb}, Element{u"12"_s, u"202702"_s, {}}},
         {AppFile(u"cbsound01.wav"_s)}},
        {"lifts only", on, {Element{u"11"_s, u"202612"_s, {}}}, {AppFile(u"cbsound02.wav"_s)}},
        {"empty push", on, {}, {AppFile(u"cbsound02.wav"_s)}},
        {"unknown month in force", on, {Element{u"11"_s, u"209912"_s, cb}}, {AppFile(u"cbsound02.wav"_s)}},
        {"sounds off", {u"SoundIsOutPut=False"_s}, {Element{u"11"_s, u"202702"_s, cb}}, {}},
        {"own notice file", {u"SoundIsOutPut=True"_s, u"CBNotifySoundFile=alarm.wav"_s},
         {Element{u"11"_s, u"202702"_s, cb}}, {AppFile(u"alarm.wav"_s)}},
        {"own end file", {u"SoundIsOutPut=True"_s, u"CBEndNotifySoundFile=end.wav"_s}, {}, {AppFile(u"end.wav"_s)}},
        {"an absolute name stays below the program's folder",
         {u"SoundIsOutPut=True"_s, u"CBNotifySoundFile=/tmp/alarm.wav"_s}, {Element{u"11"_s, u"202702"_s, cb}},
         {QCoreApplication::applicationDirPath() + u"//tmp/alarm.wav"_s}},
    };
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Load(c.section));
        // Cleared after Load so that only the push's sound is compared.
        sounds.played.clear();
        window->ReflectAll(Push(c.push).get());
        EXPECT_EQ(sounds.played, c.played);
        window->Unload();
        window.reset();
    }
}

// A master with an empty entry before its months: each month's push lands in the cell that shows it.
TEST_F(CircuitBreakerNotifyWindowTest, UpdatesLandInTheCellShowingTheirMonthAfterAnEmptyEntry)
{
    ASSERT_NO_FATAL_FAILURE(Load({}));
    EXPECT_EQ(QStringList({Text(2, 3), Text(3, 3)}), (QStringList{u"27/02"_s, u"27/04"_s}));
    // Platinum's 202704 is drawn in column 3 of row 3, so its state lands there and nowhere else.
    window->ReflectAll(Push({Element{u"12"_s, u"202704"_s, u"停止"_s}}).get());
    EXPECT_EQ(Text(3, 3), u"27/04\r停止"_s);
    EXPECT_EQ(Text(2, 3), u"27/02"_s);
    EXPECT_EQ(Text(4, 3), QString());
    EXPECT_EQ(Back(3, 3), 0x0000FFu);
    // Row 3 is odd, so the empty cell beside the pushed one stays 0xFFFFFF.
    EXPECT_EQ(Back(4, 3), 0xFFFFFFu);
}

// The grid keeps its seven columns: a product with more than six months shows its first six, and a push for
// a later month changes no cell, neither in its own row nor beyond the last column.
TEST_F(CircuitBreakerNotifyWindowTest, AProductWithMoreThanSixMonthsShowsItsFirstSix)
{
    QStringList eight;
    // Builds 202701 to 202708, with the month zero-padded to two digits.
    for (int month = 1; month <= 8; ++month)
        eight << u"2027%1"_s.arg(month, 2, 10, QLatin1Char('0'));
    ASSERT_NO_FATAL_FAILURE(Load({}, Collect({Master(u"01"_s, u"1"_s, u"11"_s, u"金"_s, {u"202612"_s}),
                                              Master(u"01"_s, u"1"_s, u"41"_s, u"とうもろこし"_s, eight)})));
    GridControl& grid = Grid();
    ASSERT_EQ(grid.MaxCols(), 7);
    EXPECT_EQ(grid.View()->columnSpan(0, 1), 6) << "the header spans columns 2 to 7";
    // The sixth month, 202706, fills the last column, 7; 202707 and 202708 are not drawn.
    EXPECT_EQ(Text(7, 3), u"27/06"_s);
    EXPECT_EQ(window->width(), grid.width());

    QList<std::optional<Element>> all;
    for (const QString& gen : eight)
        all << Element{u"41"_s, gen, u"停止"_s};
    window->ReflectAll(Push(all).get());
    // Columns 2 to 7 hold months 1 to 6, and each shows its state; the pushes for months 7 and 8
    // change no cell.
    for (int32_t col = 2; col <= 7; ++col)
        EXPECT_EQ(Text(col, 3), ContractMonth::ShortText(eight[col - 2]) + u"\r停止"_s) << col;
    EXPECT_EQ(grid.MaxCols(), 7);
    EXPECT_EQ(QStringList({Text(2, 2), Text(3, 2)}), (QStringList{u"26/12"_s, QString()}))
        << "the other row is untouched";
}

// New masters after a clear notice: the rows follow them, months still listed keep their states, new
// months take pushes, and the subscription is left alone.
TEST_F(CircuitBreakerNotifyWindowTest, NewMastersRebuildTheRowsAndKeepTheStatesStillListed)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"NotifyCircuitBreaker=True"_s}));
    window->ReflectAll(Push({Element{u"11"_s, u"202612"_s, u"停止"_s}, Element{u"11"_s, u"202702"_s, u"発動"_s},
                             Element{u"12"_s, u"202704"_s, u"停止"_s}})
                           .get());

    // Gold keeps 202702 and gains 202704 but loses 202612; the second product replaces platinum
    // and the third row.
    const auto rolled = Collect({Master(u"01"_s, u"1"_s, u"11"_s, u"金"_s, {u"202702"_s, u"202704"_s}),
                                 Master(u"02"_s, u"1"_s, u"N225M"_s, u"日経225mini"_s, {u"202701"_s})});
    window->ReflectMasters(rolled.get());
    ASSERT_EQ(Grid().MaxRows(), 3);
    EXPECT_EQ(Text(1, 2), u"金"_s);
    EXPECT_EQ(QStringList({Text(2, 2), Text(3, 2), Text(4, 2)}),
              (QStringList{u"27/02\r発動"_s, u"27/04"_s, QString()}));
    // 202702 keeps its active state and colour across the rebuild, while the newly listed 202704
    // starts plain at row 2's parity colour.
    EXPECT_EQ(Back(2, 2), 0x0000FFu);
    EXPECT_EQ(Back(3, 2), 0xF0F0F0u);
    EXPECT_EQ(Text(1, 3), u"日経225mini"_s);
    EXPECT_EQ(QStringList({Text(2, 3), Text(3, 3)}), (QStringList{u"27/01"_s, QString()}))
        << "the old row's months and colours are gone";
    EXPECT_EQ(Back(3, 3), 0xFFFFFFu);

    window->ReflectAll(Push({Element{u"11"_s, u"202704"_s, u"停止"_s}}).get());
    EXPECT_EQ(Text(3, 2), u"27/04\r停止"_s);
    // Rebuilding rows neither subscribes again nor ends the subscription.
    EXPECT_EQ(parent.gets, 1);
    EXPECT_EQ(parent.ends, 0);
}

TEST_F(CircuitBreakerNotifyWindowTest, AMonthListedTwiceStillLoadsTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"NotifyCircuitBreaker=True"_s},
                                 Collect({Master(u"01"_s, u"1"_s, u"11"_s, u"金"_s,
                                                 {u"202612"_s, u"202702"_s, u"202612"_s})})));
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(parent.gets, 1);
    // The repeated 202612 is not drawn a second time; column 4 stays empty.
    EXPECT_EQ(QStringList({Text(2, 2), Text(3, 2), Text(4, 2)}), (QStringList{u"26/12"_s, u"27/02"_s, QString()}));
}

TEST_F(CircuitBreakerNotifyWindowTest, TheWindowFitsItsGridAndANegativeTopBecomesZero)
{
    ASSERT_NO_FATAL_FAILURE(Load({u"NotifyCircuitBreaker=True"_s}));
    EXPECT_EQ(window->width(), Grid().width());
    // A negative y and a taller window; after the events run, the stored Top is clamped to 0 and
    // the grid follows the window's height.
    window->move(window->x(), -40);
    window->resize(window->width(), window->height() + 30);
    QApplication::processEvents();
    EXPECT_EQ(window->Top(), 0);
    EXPECT_EQ(Grid().height(), window->height());
}

} // namespace
} // namespace larkspan::test
