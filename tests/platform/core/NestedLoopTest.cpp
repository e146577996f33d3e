#include "platform/core/NestedLoop.h"

#include "tests/support/EventLoopWait.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace platform {
namespace {

using larkspan::test::WaitFor;

// A nested loop as a host call's wait runs one: `during` runs inside it.
void RunNested(const std::function<void()>& during)
{
    const NestedLoop::Scope nested;
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        during();
        loop.quit();
    });
    loop.exec();
}

// Posted deletions run only where the main loop would run them.
void RunDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Work posted at any depth runs in order, once the outermost nested loop has returned and the caller below it
// has returned to the main loop; never inside a later nested loop the caller starts.
TEST(NestedLoopTest, PostedWorkRunsAfterTheOutermostNestedLoop)
{
    QStringList ran;
    RunNested([&] {
        NestedLoop::Post([&] { ran << "first"; });
        RunNested([&] { NestedLoop::Post([&] { ran << "second"; }); });
        EXPECT_TRUE(ran.isEmpty()) << "an inner loop's end is not the outermost";
        EXPECT_EQ(NestedLoop::Depth(), 1);
    });
    EXPECT_TRUE(ran.isEmpty()) << "the caller below the loop goes on first";
    RunNested([] {});
    EXPECT_TRUE(ran.isEmpty()) << "a later nested loop of the same caller runs none of it";
    ASSERT_TRUE(WaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (QStringList{"first", "second"}));
    EXPECT_EQ(NestedLoop::PendingCount(), 0);
}

TEST(NestedLoopTest, RunOrPostRunsAtOnceOnlyWithNothingBelowOrBefore)
{
    QStringList ran;
    NestedLoop::RunOrPost([&] { ran << "now"; });
    EXPECT_EQ(ran, QStringList{"now"});

    RunNested([&] { NestedLoop::RunOrPost([&] { ran << "nested"; }); });
    NestedLoop::RunOrPost([&] { ran << "behind"; });
    EXPECT_EQ(ran, QStringList{"now"}) << "work already waiting keeps its place";
    ASSERT_TRUE(WaitFor([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (QStringList{"now", "nested", "behind"}));
}

// What is freed inside a nested loop stays alive until the loop's caller has returned; RunPending runs what a
// quit left waiting.
TEST(NestedLoopTest, DeleteLaterKeepsAnObjectAliveUnderANestedLoop)
{
    QPointer<QObject> held = new QObject;
    RunNested([&] {
        NestedLoop::DeleteLater(held);
        RunDeferredDeletes();
    });
    RunDeferredDeletes();
    EXPECT_FALSE(held.isNull());
    NestedLoop::RunPending();
    RunDeferredDeletes();
    EXPECT_TRUE(held.isNull());

    QPointer<QObject> plain = new QObject;
    NestedLoop::DeleteLater(plain);
    RunDeferredDeletes();
    EXPECT_TRUE(plain.isNull()) << "with no nested loop it is Qt's own deferred deletion";
}

class CountingWindow : public QWidget {
public:
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QWidget::closeEvent(event);
    }
};

// The close a window manager asks for (its close button) reaches the native window, which hands it on to the
// widget as a spontaneous close.
void CloseFromTheWindowManager(QWidget& window)
{
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

// A window the user closes while a nested loop runs stays open until the loop has returned, then closes.
TEST(NestedLoopTest, AWindowSystemCloseWaitsForTheNestedLoop)
{
    CountingWindow window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    RunNested([&] {
        CloseFromTheWindowManager(window);
        EXPECT_EQ(window.closes, 0);
        EXPECT_TRUE(window.isVisible());
    });
    ASSERT_TRUE(WaitFor([&] { return window.closes == 1; }));
    EXPECT_FALSE(window.isVisible());

    window.show();
    CloseFromTheWindowManager(window);
    EXPECT_EQ(window.closes, 2) << "with no nested loop the close is immediate";
    EXPECT_FALSE(window.isVisible());
}

// A wait for another program's answer, as a host call runs one, whose answer comes after `answerMs`: `during`
// runs inside it. True when the wait ended before its answer came.
bool WaitForAnswer(const std::function<void()>& during, int answerMs = 10000)
{
    QEventLoop loop;
    bool answered = false;
    QTimer::singleShot(answerMs, &loop, [&] {
        answered = true;
        loop.quit();
    });
    QTimer::singleShot(0, &loop, during);
    const NestedLoop::Scope nested(loop);
    loop.exec();
    return !answered;
}

// An end posted while waits for answers run ends those waits (the far side may wait for the end itself); a wait
// begun after it, before it has run, waits for its answer, and so do the end's own waits.
TEST(NestedLoopTest, AnEndEndsTheWaitsRunningWhenItIsPosted)
{
    QStringList ran;
    bool innerCut = false;
    bool laterCut = true;
    bool endsOwnCut = true;
    const bool outerCut = WaitForAnswer([&] {
        innerCut = WaitForAnswer([&] {
            NestedLoop::Post([&] { ran << "plain"; });
            EXPECT_FALSE(NestedLoop::EndWaiting());
            NestedLoop::Post(
                [&] {
                    EXPECT_FALSE(NestedLoop::EndWaiting());
                    endsOwnCut = WaitForAnswer([] {}, 50);
                    ran << "end";
                },
                NestedLoop::Work::End);
            EXPECT_TRUE(NestedLoop::EndWaiting());
        });
        laterCut = WaitForAnswer([] {}, 50);
    });
    EXPECT_TRUE(innerCut);
    EXPECT_TRUE(outerCut);
    EXPECT_FALSE(laterCut);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(NestedLoop::EndWaiting());
    ASSERT_TRUE(WaitFor([&] { return ran.size() == 2; }));
    EXPECT_EQ(ran, (QStringList{"plain", "end"}));
    EXPECT_FALSE(endsOwnCut);
    EXPECT_FALSE(NestedLoop::EndWaiting());
}

// A call that joins an end already under way ends the waits running then, posting nothing: no end is waited
// for, and a wait begun afterwards waits for its answer.
TEST(NestedLoopTest, EndingTheRunningWaitsPostsNothing)
{
    bool laterCut = true;
    const bool cut = WaitForAnswer([&] {
        NestedLoop::EndRunningWaits();
        EXPECT_FALSE(NestedLoop::EndWaiting());
        EXPECT_EQ(NestedLoop::PendingCount(), 0);
    });
    laterCut = WaitForAnswer([] {}, 50);
    EXPECT_TRUE(cut);
    EXPECT_FALSE(laterCut);
    EXPECT_FALSE(NestedLoop::EndWaiting());
}

// Only an end ends the waits for answers: plain work posted inside one, an object freed there and a close the
// window system asks for leave the wait to its answer, and each is carried out once the wait has returned.
TEST(NestedLoopTest, PlainWorkLeavesTheWaitsToTheirAnswers)
{
    CountingWindow window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    QStringList ran;
    QPointer<QObject> freed;
    struct Case {
        const char* name;
        std::function<void()> during;
        std::function<bool()> done;   // the work has been carried out
    } cases[] = {
        {"plain work", [&] { NestedLoop::Post([&] { ran << "plain"; }); }, [&] { return !ran.isEmpty(); }},
        {"an object freed",
         [&] {
             freed = new QObject;
             NestedLoop::DeleteLater(freed);
         },
         [&] {
             RunDeferredDeletes();
             return freed.isNull();
         }},
        {"a window system's close", [&] { CloseFromTheWindowManager(window); }, [&] { return window.closes == 1; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(WaitForAnswer(c.during, 100)) << c.name << ": the wait ends with its answer";
        EXPECT_FALSE(c.done()) << c.name << ": nothing of it runs inside the wait";
        EXPECT_TRUE(WaitFor(c.done)) << c.name << ": it runs after the wait";
    }
}

// The loop of a box whose caller has done its work (the box of an ended session), with `during` run inside it.
void RunDoneBox(const std::function<void()>& during)
{
    QObject box;
    const NestedLoop::Scope nested(&box, NestedLoop::Caller::Done);
    QEventLoop loop;
    QTimer::singleShot(0, &loop, [&] {
        during();
        loop.quit();
    });
    loop.exec();
}

// A loop whose caller is done holds nothing back: inside it, work runs as from the main loop (at once, or posted
// in order), a busy loop on top holds it back only while that loop runs, and the window system's closes go
// through. Only an object freed there waits until the box has returned: it may be the box's caller.
TEST(NestedLoopTest, ALoopWhoseCallerIsDoneHoldsNothingBack)
{
    CountingWindow window;
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    QStringList ran;
    QPointer<QObject> freed = new QObject;
    RunDoneBox([&] {
        NestedLoop::RunOrPost([&] { ran << "now"; }, NestedLoop::Work::End);
        EXPECT_EQ(ran, QStringList{"now"});
        NestedLoop::DeleteLater(freed);
        NestedLoop::Post([&] { ran << "first"; });
        NestedLoop::Post([&] { ran << "end"; }, NestedLoop::Work::End);
        EXPECT_TRUE(WaitFor([&] { return ran.size() == 3; })) << ran.join(u',').toStdString();
        RunNested([&] {
            NestedLoop::Post([&] { ran << "inner"; });
            CloseFromTheWindowManager(window);
            EXPECT_EQ(window.closes, 0) << "a busy loop holds closes back";
        });
        EXPECT_EQ(ran.size(), 3) << "the busy loop's caller goes on first";
        EXPECT_TRUE(WaitFor([&] { return ran.size() == 4 && window.closes == 1; }));
        window.show();
        CloseFromTheWindowManager(window);
        EXPECT_EQ(window.closes, 2) << "inside the box alone a close is immediate";
        RunDeferredDeletes();
        EXPECT_FALSE(freed.isNull());
    });
    EXPECT_EQ(ran, (QStringList{"now", "first", "end", "inner"}));
    EXPECT_FALSE(freed.isNull()) << "the box's caller returns first";
    ASSERT_TRUE(WaitFor([&] {
        RunDeferredDeletes();
        return freed.isNull();
    }));
    EXPECT_EQ(NestedLoop::PendingCount(), 0);
}

// A done loop run on top of a busy one lifts nothing of the busy one's hold: work posted inside the done loop
// waits until the busy loop below it has returned.
TEST(NestedLoopTest, ADoneLoopInsideABusyOneHoldsWorkBack)
{
    QStringList ran;
    RunNested([&] {
        RunDoneBox([&] {
            NestedLoop::Post([&] { ran << "posted"; });
            EXPECT_FALSE(WaitFor([&] { return !ran.isEmpty(); }, 50));
        });
        EXPECT_TRUE(ran.isEmpty());
    });
    ASSERT_TRUE(WaitFor([&] { return !ran.isEmpty(); }));
}

} // namespace
} // namespace platform
