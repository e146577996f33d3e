/*
 * Tests EventBoundary, which runs an event or facade body under a trace entry named by its form
 * and procedure. Run returns false once the error has been shown in a message box, and true on a
 * normal end. RunAndRaise returns the body's value, or shows the error and raises it as a
 * NumberedError; other exception types are converted first. SetUp answers every message box at
 * once and records its text, and SetUp and TearDown both rebuild the trace list so that no test
 * inherits entries.
 */
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/TraceGuard.h"
#include "platform/dialogs/MessageBox.h"

#include <QWidget>
#include <gtest/gtest.h>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace Common = larkspan::Common;
using larkspan::EventBoundary;
using platform::MessageBox;
using platform::NumberedError;

namespace {

class EventBoundaryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::CreateTraceList();
        // The automatic answer keeps the modal box from blocking the test and keeps each shown
        // text for the checks.
        MessageBox::SetAutoAnswer([this](const MessageBox::Request& request) {
            shown.push_back(request.Text);
            return MessageBox::Answer::Ok;
        });
    }
    void TearDown() override
    {
        MessageBox::SetAutoAnswer({});
        // Drops the main window registered by the shutdown test, whose object no longer exists
        // after its test body.
        larkspan::LoadedForms::Clear();
        Common::CreateTraceList();
    }

    std::vector<QString> shown;
};

void Inner()
{
    // This entry sits under the boundary's own entry, giving the two-level chain that the handler
    // reports.
    larkspan::TraceGuard trace("Inner", "Work");
    throw NumberedError(static_cast<int32_t>(0x80040205), QStringLiteral("接続されていません。"));
}

TEST_F(EventBoundaryTest, NormalEndLeavesTheTraceAsItWas)
{
    bool ran = false;
    // The true result and the depth of 0 show that the boundary's entry is removed again after a
    // normal end.
    EXPECT_TRUE(EventBoundary::Run("MainWindow", "tmrInfoPing_Timer", [&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(Common::TraceDepth(), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EventBoundaryTest, ErrorGoesToTheHandlerWithTheWholeChain)
{
    EXPECT_FALSE(EventBoundary::Run("MainWindow", "conInfo_DataArrival", [] { Inner(); }));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].endsWith(QStringLiteral("エラー内容：接続されていません。")));
    // The entries stay, as the event procedure ends without leaving.
    EXPECT_EQ(Common::GetTraceText(QStringLiteral("|")), QStringLiteral("MainWindow.conInfo_DataArrival|Inner.Work"));
}

TEST_F(EventBoundaryTest, OtherExceptionsBecomeNumberedErrors)
{
    struct Case {
        const char* what;
        std::function<void()> body;
        int32_t number;
        QString description;
    };
    // bad_alloc becomes 7 with a fixed text, out_of_range becomes 9 with the general description,
    // runtime_error becomes 5 keeping what(), and a thrown int becomes 5 with the general
    // description.
    const Case cases[] = {
        {"bad_alloc", [] { throw std::bad_alloc(); }, 7, QStringLiteral("メモリが不足しています。")},
        {"out_of_range", [] { throw std::out_of_range("at"); }, 9, NumberedError::GeneralDescription(9)},
        {"runtime_error", [] { throw std::runtime_error("boom"); }, 5, QStringLiteral("boom")},
        {"int", [] { throw 42; }, 5, NumberedError::GeneralDescription(5)},
    };
    for (const Case& c : cases) {
        try {
            EventBoundary::RunAndRaise("InfoFacade", "OpenWindow", c.body);
            ADD_FAILURE() << c.what << ": nothing raised";
        } catch (const NumberedError& error) {
            EXPECT_EQ(error.Number(), c.number) << c.what;
            EXPECT_EQ(error.Description(), c.description) << c.what;
        }
        // Each case must also have shown a message ending with the same description, so
        // RunAndRaise reports the error before raising it.
        ASSERT_FALSE(shown.empty());
        EXPECT_TRUE(shown.back().endsWith(c.description)) << c.what;
    }
}

TEST_F(EventBoundaryTest, FacadeEntriesReturnTheirResultOrRaiseTheSameError)
{
    // The body's return type passes straight through, and the trace is back to depth 0 after
    // success.
    EXPECT_EQ(EventBoundary::RunAndRaise("InfoFacade", "GetVersion", [] { return 42; }), 42);
    EXPECT_EQ(Common::TraceDepth(), 0);
    try {
        EventBoundary::RunAndRaise("InfoFacade", "SetConfigPath", [] { Inner(); });
        FAIL() << "nothing raised";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.Number(), static_cast<int32_t>(0x80040205));
    }
    // Only the failing call showed a message; the successful GetVersion call showed none.
    EXPECT_EQ(shown.size(), 1u);
}

class ThrowingMainWindow : public QWidget, public larkspan::HubWindow {
public:
    // Throws from this hook so that the test can show that Run still returns false instead of
    // letting the second error out.
    void EndApplicationWithError(const QString&) override { throw NumberedError(5, QStringLiteral("late")); }
};

TEST_F(EventBoundaryTest, AFailingShutdownDoesNotEscapeTheBoundary)
{
    ThrowingMainWindow mainWindow;
    // Registered as a loaded form while the failing body runs; TearDown clears the list.
    larkspan::LoadedForms::Load(&mainWindow);
    EXPECT_FALSE(EventBoundary::Run("MainWindow", "Timer", [] { Inner(); }));
}

} // namespace
