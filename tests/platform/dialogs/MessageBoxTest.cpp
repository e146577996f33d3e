#include "platform/dialogs/MessageBox.h"

#include "platform/core/NestedLoop.h"
#include "tests/support/EventLoopWait.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

using platform::MessageBox;

namespace {

using Answer = MessageBox::Answer;
using Buttons = MessageBox::Buttons;

MessageBox::Request Box(Buttons buttons, MessageBox::DefaultButton preferred = MessageBox::DefaultButton::First)
{
    MessageBox::Request request;
    request.Text = QStringLiteral("終了しますか？");
    request.Title = QStringLiteral("Mirelon Pro");
    request.IconKind = MessageBox::Icon::Question;
    request.ButtonSet = buttons;
    request.Default = preferred;
    return request;
}

class EnvironmentAnswer {
public:
    explicit EnvironmentAnswer(const char* value) { qputenv("LARKSPAN_AUTO_ANSWER", value); }
    ~EnvironmentAnswer() { qunsetenv("LARKSPAN_AUTO_ANSWER"); }
};

TEST(MessageBoxTest, HookAnswersInsteadOfShowing)
{
    MessageBox::Request seen;
    MessageBox::SetAutoAnswer([&](const MessageBox::Request& request) {
        seen = request;
        return Answer::No;
    });
    EXPECT_TRUE(MessageBox::HasAutoAnswer());
    EXPECT_EQ(MessageBox::Show(QStringLiteral("t"), QStringLiteral("c"), MessageBox::Icon::Critical, Buttons::YesNo),
              Answer::No);
    EXPECT_EQ(seen.Text, QStringLiteral("t"));
    EXPECT_EQ(seen.Title, QStringLiteral("c"));
    EXPECT_EQ(seen.IconKind, MessageBox::Icon::Critical);
    MessageBox::SetAutoAnswer({});
    EXPECT_FALSE(MessageBox::HasAutoAnswer());
}

TEST(MessageBoxTest, EnvironmentAnswersWithTheNamedOrTheDefaultButton)
{
    struct Case {
        const char* value;
        Buttons buttons;
        MessageBox::DefaultButton preferred;
        Answer expected;
    };
    const Case cases[] = {
        {"", Buttons::YesNo, MessageBox::DefaultButton::Second, Answer::No},
        {"default", Buttons::YesNoCancel, MessageBox::DefaultButton::Third, Answer::Cancel},
        {"Yes", Buttons::YesNo, MessageBox::DefaultButton::Second, Answer::Yes},
        {"ok", Buttons::YesNo, MessageBox::DefaultButton::First, Answer::Yes},   // not offered: default
        {"cancel", Buttons::OkCancel, MessageBox::DefaultButton::First, Answer::Cancel},
        {"no", Buttons::OkOnly, MessageBox::DefaultButton::Third, Answer::Ok},   // default beyond the buttons
        {"retry", Buttons::AbortRetryIgnore, MessageBox::DefaultButton::First, Answer::Retry},
    };
    for (const Case& c : cases) {
        EnvironmentAnswer answer(c.value);
        EXPECT_EQ(MessageBox::Show(Box(c.buttons, c.preferred)), c.expected) << c.value;
    }
}

// Acts on the box once it is up: clicks the button with the caption, or presses Escape.
void WhenShown(const QString& caption)
{
    QTimer::singleShot(0, [caption] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        if (caption.isEmpty()) {
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(box, &escape);
            return;
        }
        for (QAbstractButton* button : box->buttons()) {
            if (button->text() == caption) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no button " << caption.toStdString();
        box->reject();
    });
}

TEST(MessageBoxTest, RealBoxReportsTheButtonChosen)
{
    WhenShown(QStringLiteral("いいえ(&N)"));
    EXPECT_EQ(MessageBox::Show(Box(Buttons::YesNo)), Answer::No);
    WhenShown(QStringLiteral("再試行(&R)"));
    EXPECT_EQ(MessageBox::Show(Box(Buttons::RetryCancel)), Answer::Retry);
    WhenShown({});
    EXPECT_EQ(MessageBox::Show(Box(Buttons::YesNoCancel)), Answer::Cancel);
    WhenShown({});
    EXPECT_EQ(MessageBox::Show(Box(Buttons::OkOnly)), Answer::Ok);
}

// The close a window manager asks for, as the native window hands it on: a spontaneous close of the widget.
void CloseFromTheWindowManager(QWidget* window)
{
    QCloseEvent request;
    QCoreApplication::sendEvent(window->windowHandle(), &request);
}

// A box shown while a nested loop already runs (the end of the session's box under a host's wait, say) closes
// on its title bar's close at once, while another window's close still waits for the loops to return.
TEST(MessageBoxTest, TheBoxClosesOnTheWindowManagersCloseUnderANestedLoop)
{
    QWidget other;
    other.show();
    struct Seen {
        bool boxClosedAtOnce = false;
        bool otherStillOpen = false;
    };
    const auto closeWhenShown = [&other](Seen& seen) {
        QTimer::singleShot(0, [&other, &seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            CloseFromTheWindowManager(&other);
            seen.otherStillOpen = other.isVisible();
            CloseFromTheWindowManager(box);
            seen.boxClosedAtOnce = !box->isVisible();
            if (box->isVisible())
                box->done(QDialog::Rejected);
        });
    };
    Seen okBox;
    Seen cancelBox;
    {
        const platform::NestedLoop::Scope outer;
        closeWhenShown(okBox);
        EXPECT_EQ(MessageBox::Show(Box(Buttons::OkOnly)), Answer::Ok);
        closeWhenShown(cancelBox);
        EXPECT_EQ(MessageBox::Show(Box(Buttons::OkCancel)), Answer::Cancel);
        EXPECT_TRUE(other.isVisible());
    }
    for (const Seen& seen : {okBox, cancelBox}) {
        EXPECT_TRUE(seen.boxClosedAtOnce);
        EXPECT_TRUE(seen.otherStillOpen) << "closes of other windows stay held while the loop runs";
    }
    EXPECT_TRUE(larkspan::test::WaitFor([&] { return !other.isVisible(); })) << "and go through once it has returned";
}

// What a box's own loop lets through while the box is up. A box whose caller only returns afterwards holds
// nothing back: work posted meanwhile runs, and the client's close filter lets another window's close through,
// while the box is still up. A box whose caller goes on with what it holds keeps both until it has returned.
// (A close that comes from a real window manager meets Qt's modal blocking first, which refuses it for any
// window the application-modal box blocks; the close here is delivered to the window as the filter sees it.)
TEST(MessageBoxTest, OnlyABoxWhoseCallerIsDoneLetsPostedWorkAndClosesThrough)
{
    using platform::NestedLoop;
    struct Case {
        const char* name;
        NestedLoop::Caller caller;
        bool letsThrough;
    };
    const Case cases[] = {
        {"done", NestedLoop::Caller::Done, true},
        {"busy", NestedLoop::Caller::Busy, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QWidget other;
        other.show();
        bool ran = false;
        bool ranUnderTheBox = false;
        bool otherClosedUnderTheBox = false;
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            NestedLoop::Post([&ran, &ranUnderTheBox, shown = QPointer<QMessageBox>(box)] {
                ran = true;
                ranUnderTheBox = shown && shown->isVisible();
            });
            CloseFromTheWindowManager(&other);
            otherClosedUnderTheBox = !other.isVisible();
            // Let through, the work runs from the box's loop; held back, a while passes without it.
            larkspan::test::WaitFor([&] { return ran; }, c.letsThrough ? 5000 : 200);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(box, &enter);
        });
        MessageBox::Request request = Box(Buttons::OkOnly);
        request.Caller = c.caller;
        EXPECT_EQ(MessageBox::Show(request), Answer::Ok);
        EXPECT_EQ(ranUnderTheBox, c.letsThrough);
        EXPECT_EQ(otherClosedUnderTheBox, c.letsThrough);
        EXPECT_TRUE(larkspan::test::WaitFor([&] { return ran && !other.isVisible(); }))
            << "what was held runs once the box has returned";
    }
}

} // namespace
