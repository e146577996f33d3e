/*
 * Tests for MessageDispatcher, which hands each message to the single row added for its class. A
 * replacement global operator new counts every allocation in the test program, so one test can
 * show that a dispatch allocates nothing. The forms tests load two fake windows into LoadedForms
 * and give the dispatcher a fake host that writes log lines and failure reports into the same list
 * the windows write to, so one ordered list shows the whole path of a message: arrival line,
 * delivery, failure. They cover recovering delivery, which absorbs a window's error and reports it
 * to the host, plain delivery, which lets it out, and a reply handed to several choosers.
 */
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "platform/core/NumberedError.h"
#include "tests/support/QStringPrinter.h"

#include <QStringList>
#include <QWidget>
#include <atomic>
#include <functional>
#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <utility>
#include <vector>

// Counts the allocations through operator new of this test program: the dispatch must make none.
namespace {
// Relaxed ordering is enough, since only the total is compared.
std::atomic<uint64_t> newCalls{0};
}
// Replaces the global operator new for the whole test program; a zero size asks malloc for one
// byte so each call returns a distinct non-null block, and a failed allocation throws bad_alloc as
// the standard one does.
void* operator new(size_t size)
{
    newCalls.fetch_add(1, std::memory_order_relaxed);
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}
// The deletes are replaced as well, since every block now comes from malloc and must go back
// through free.
void operator delete(void* block) noexcept
{
    std::free(block);
}
void operator delete(void* block, size_t) noexcept
{
    std::free(block);
}

namespace larkspan {
namespace {

// A window of a family: records what it was given and fails on request.
class FakeWindow : public QWidget {
public:
    // calls_ refers to the fixture's list, which must outlive the window.
    explicit FakeWindow(QStringList& calls, const char* name) : calls_(calls), name_(QLatin1String(name)) {}

    void Append(const CandleData& data)
    {
        // The call is recorded before the failure is thrown, so a failed delivery still shows in
        // the list.
        calls_ << name_ + QStringLiteral(".Append ") + data.ShnCD();
        if (failure)
            std::rethrow_exception(failure);
    }
    void Show(const ItaData& data)
    {
        calls_ << name_ + QStringLiteral(".Show ") + data.ShnCD();
        if (failure)
            std::rethrow_exception(failure);
    }
    void HideWaitLabel() { calls_ << name_ + QStringLiteral(".HideWaitLabel"); }
    void ReflectAll(const GetItaShnMasterReply&) { calls_ << name_ + QStringLiteral(".ReflectAll"); }

    // Null means success; setting it makes each later Append or Show throw that exception.
    std::exception_ptr failure;

private:
    QStringList& calls_;
    QString name_;
};

class FakeHost : public DispatchHost {
public:
    explicit FakeHost(QStringList& calls) : calls_(calls) {}
    bool IsDebugShown() const override { return debugShown; }
    void DebugAppend(const QString& text) override { calls_ << QStringLiteral("log ") + text; }
    void DeliveryFailed(QWidget* window, const QString& message) override
    {
        // Stores the window so a test can check which one was reported.
        failedWindow = window;
        calls_ << QStringLiteral("failed ") + message;
    }

    bool debugShown = true;
    QWidget* failedWindow = nullptr;

private:
    QStringList& calls_;
};

class MessageDispatcherFormsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // LoadedForms is global, so it is cleared before the two windows are loaded and again
        // after, which keeps any window that was never loaded out of it.
        LoadedForms::Clear();
        LoadedForms::Load(&chart);
        LoadedForms::Load(&book);
        dispatcher.SetHost(&host);
    }
    void TearDown() override { LoadedForms::Clear(); }

    template <typename M>
    static std::shared_ptr<M> Keyed(const char* shnCD)
    {
        // Every message gets the same key parts except shnCD, so the arrival line shows their
        // joined text, e.g. "01" + "1" + "11" + "200406" gives "01111200406".
        auto message = std::make_shared<M>();
        message->SetToriCD(QStringLiteral("01"));
        message->SetShiCD(QStringLiteral("1"));
        message->SetShnCD(QLatin1String(shnCD));
        message->SetGen(QStringLiteral("200406"));
        return message;
    }

    QStringList calls;
    FakeHost host{calls};
    FakeWindow chart{calls, "chart"};
    FakeWindow book{calls, "book"};
    MessageDispatcher dispatcher;
};

TEST_F(MessageDispatcherFormsTest, DeliveryWithRecoveryLogsFindsAppendsAndClosesAFailingWindow)
{
    struct Case {
        const char* name;
        const char* shnCD;            // "gone": the find fails; "none": no window; "closed": not loaded
        bool debugShown;
        std::exception_ptr failure;
        QStringList expected;
    };
    // The message expected for error number 480; the error's own description "x" does not appear
    // in it.
    const QString memory = QStringLiteral("failed メモリ不足のため、日中足／日足／板情報／値段表を表示できません。\r\n"
                                          "日中足／日足／板情報／値段表の表示数、画面サイズを減少させてください。");
    // Other failures are reported as the error's number and description joined by a colon; an
    // exception that is not a NumberedError is reported as number 5 with its what() text.
    const Case cases[] = {
        {"delivered with its arrival line", "11", true, nullptr,
         {"log Candle Data Come. -> \"01111200406\"", "chart.Append 11"}},
        {"no line while the log is not shown", "11", false, nullptr, {"chart.Append 11"}},
        {"a failing find drops the message", "gone", false, nullptr, {}},
        {"no window drops the message", "none", false, nullptr, {}},
        {"a window that is not loaded drops it", "closed", false, nullptr, {}},
        {"out of image memory", "11", false,
         std::make_exception_ptr(platform::NumberedError(480, QStringLiteral("x"), QStringLiteral("Chart"))),
         {"chart.Append 11", memory}},
        {"any other numbered error", "11", false,
         std::make_exception_ptr(platform::NumberedError(1234, QStringLiteral("描けません"), QStringLiteral("Chart"))),
         {"chart.Append 11", "failed 1234:描けません"}},
        {"an exception that is not numbered", "11", false, std::make_exception_ptr(std::runtime_error("boom")),
         {"chart.Append 11", "failed 5:boom"}},
    };
    FakeWindow closed{calls, "closed"};
    // The arrival line is written only while the host shows the log, and Append is called only on
    // a window that the find returns and LoadedForms holds.
    dispatcher.Add<CandleData>(dispatcher.Recovering(
        QStringLiteral("Candle Data Come. -> "), ContractKeyText{},
        [&](const CandleData& data) -> FakeWindow* {
            // "gone" makes the find throw, "closed" returns a window that was never loaded, and
            // any other code than 11 returns null; each of these is dropped without a report.
            if (data.ShnCD() == u"gone")
                throw platform::NumberedError::InvalidCall();
            if (data.ShnCD() == u"closed")
                return &closed;
            return data.ShnCD() == u"11" ? &chart : nullptr;
        },
        &FakeWindow::Append));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        host.debugShown = c.debugShown;
        host.failedWindow = nullptr;
        // The failure is reset for every case, so only the three failing cases make Append throw.
        chart.failure = c.failure;
        EXPECT_NO_THROW(dispatcher.Dispatch(Keyed<CandleData>(c.shnCD)));
        EXPECT_EQ(calls, c.expected);
        // Only a failing window is reported to the host; a dropped message reports nothing.
        EXPECT_EQ(host.failedWindow, c.failure ? &chart : nullptr);
    }
}

TEST_F(MessageDispatcherFormsTest, PlainDeliveryPassesTheWindowsErrorsOn)
{
    bool findFails = false;
    // Plain delivery drops a message whose find throws or finds no window, but lets the window's
    // own error out of Dispatch.
    dispatcher.Add<ItaData>(MessageDispatcher::Plain(
        [&](const ItaData& data) -> FakeWindow* {
            if (findFails)
                throw platform::NumberedError::InvalidCall();
            return data.ShnCD() == u"11" ? &book : nullptr;
        },
        &FakeWindow::Show));

    EXPECT_TRUE(dispatcher.Dispatch(Keyed<ItaData>("11")));
    EXPECT_TRUE(dispatcher.Dispatch(Keyed<ItaData>("12")));
    findFails = true;
    EXPECT_TRUE(dispatcher.Dispatch(Keyed<ItaData>("11")));
    EXPECT_EQ(calls, QStringList{"book.Show 11"}) << "no window and a failing find drop the message";

    findFails = false;
    book.failure = std::make_exception_ptr(platform::NumberedError(1234, QStringLiteral("x"), QStringLiteral("Ita")));
    EXPECT_THROW(dispatcher.Dispatch(Keyed<ItaData>("11")), platform::NumberedError);
    // Beyond letting the error out, a plain delivery leaves the window in LoadedForms.
    EXPECT_TRUE(LoadedForms::Contains(&book)) << "a plain delivery closes nothing";
}

TEST_F(MessageDispatcherFormsTest, ChooserReplyReachesEachOpenChooserInTurn)
{
    FakeWindow closed{calls, "closed"};
    FakeWindow* first = &chart;
    FakeWindow* second = &book;
    dispatcher.Add<GetItaShnMasterReply>(
        MessageDispatcher::ChooserReply([&] { return first; }, [&] { return &closed; }, [&] { return second; }));
    const struct {
        FakeWindow* first;
        FakeWindow* second;
        QStringList expected;
    } cases[] = {
        {&chart, &book, {"chart.HideWaitLabel", "chart.ReflectAll", "book.HideWaitLabel", "book.ReflectAll"}},
        {nullptr, &book, {"book.HideWaitLabel", "book.ReflectAll"}},
        {nullptr, nullptr, {}},
    };
    for (const auto& c : cases) {
        calls.clear();
        first = c.first;
        second = c.second;
        dispatcher.Dispatch(std::make_shared<GetItaShnMasterReply>());
        EXPECT_EQ(calls, c.expected);
    }
}

TEST(MessageDispatcherTest, RowsAreKeyedByDataTypeAndADispatchAllocatesNothing)
{
    MessageDispatcher dispatcher;
    int pongs = 0;
    int replies = 0;
    dispatcher.Add<PongInfo>([&](const PongInfo&) { pongs = -1; });
    dispatcher.Add<PongInfo>([&](const PongInfo&) { ++pongs; });   // replaces the first
    dispatcher.Add<CheckAuthInfoReply>([&](const CheckAuthInfoReply&) { ++replies; });
    // Rows are counted per class rather than per Add call, so three adds give two rows.
    EXPECT_EQ(dispatcher.RowCount(), 2u);
    EXPECT_TRUE(dispatcher.Has(PongInfo::kDataType));
    EXPECT_TRUE(dispatcher.Has(0x20101));
    EXPECT_FALSE(dispatcher.Has(PingInfo::kDataType));

    const MessageDispatcher::MessagePtr pong = std::make_shared<PongInfo>();
    const MessageDispatcher::MessagePtr reply = std::make_shared<CheckAuthInfoReply>();
    const MessageDispatcher::MessagePtr ping = std::make_shared<PingInfo>();
    // The messages are made before the count is read, so only Dispatch is measured, including the
    // miss for the ping that has no row.
    const uint64_t before = newCalls.load();
    for (int i = 0; i < 1000; ++i) {
        dispatcher.Dispatch(pong);
        dispatcher.Dispatch(reply);
        dispatcher.Dispatch(ping);
    }
    EXPECT_EQ(newCalls.load() - before, 0u);
    EXPECT_EQ(pongs, 1000);
    EXPECT_EQ(replies, 1000);
}

// Rows added one by one: after each, every class with a row reaches its own row and no other, and a
// class without one is dropped.
TEST(MessageDispatcherTest, EachClassReachesItsOwnRowAsRowsAreAdded)
{
    MessageDispatcher dispatcher;
    // Dispatch returns false for a class without a row and for a null message, and true once a row
    // has taken it.
    EXPECT_FALSE(dispatcher.Dispatch(std::make_shared<PongInfo>()));
    EXPECT_FALSE(dispatcher.Dispatch(nullptr));
    QStringList reached;
    const std::vector<std::function<void()>> adds{
        [&] { dispatcher.Add<PongInfo>([&](const PongInfo&) { reached << "Pong"; }); },
        [&] { dispatcher.Add<CandleData>([&](const CandleData&) { reached << "Candle"; }); },
        [&] { dispatcher.Add<ItaData>([&](const ItaData&) { reached << "Ita"; }); },
        [&] { dispatcher.Add<CheckAuthInfoReply>([&](const CheckAuthInfoReply&) { reached << "Auth"; }); },
        [&] { dispatcher.Add<GetItaShnMasterReply>([&](const GetItaShnMasterReply&) { reached << "Master"; }); },
    };
    const std::vector<std::pair<MessageDispatcher::MessagePtr, QString>> messages{
        {std::make_shared<PongInfo>(), "Pong"},
        {std::make_shared<CandleData>(), "Candle"},
        {std::make_shared<ItaData>(), "Ita"},
        {std::make_shared<CheckAuthInfoReply>(), "Auth"},
        {std::make_shared<GetItaShnMasterReply>(), "Master"},
    };
    for (size_t rows = 1; rows <= adds.size(); ++rows) {
        SCOPED_TRACE(rows);
        adds[rows - 1]();
        reached.clear();
        QStringList expected;
        for (size_t i = 0; i < messages.size(); ++i) {
            // After rows adds, exactly the first rows classes have a row, so only those dispatch
            // and each reaches its own handler.
            EXPECT_EQ(dispatcher.Dispatch(messages[i].first), i < rows) << messages[i].second.toStdString();
            if (i < rows)
                expected << messages[i].second;
        }
        EXPECT_EQ(reached, expected);
        // PingInfo never gets a row, so a miss is checked after every add.
        EXPECT_FALSE(dispatcher.Dispatch(std::make_shared<PingInfo>()));
    }
}

} // namespace
} // namespace larkspan
