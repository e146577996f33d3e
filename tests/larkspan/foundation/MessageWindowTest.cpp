/*
 * Drives MessageWindow through its buttons and keys, with a LockingParent standing in for the main
 * window. Open raises the lock count before it loads and shows a window, and every OK, by click or
 * by Enter, must lower the count once through UnlockMainWindow and drop the window from
 * LoadedForms. The window is then deleted later, so DeleteUnloaded runs the pending deferred
 * deletes before a test checks that its QPointer is null. Other tests check that Escape and close
 * are refused, that only plain Ctrl+C copies, and the caption, text, button and placement over the
 * host window.
 */
#include "FoundationTestSupport.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/foundation/MessageWindow.h"
#include "larkspan/foundation/MessageWindowParent.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>
#include <gtest/gtest.h>

using larkspan::MessageWindow;

namespace {

// The main window's lock counter as the hub keeps it.
class LockingParent : public larkspan::MessageWindowParent {
public:
    void UnlockMainWindow() override { --locks; }
    int32_t locks = 0;
};

// The QPointer turns null once the window deletes itself, so tests can see that deletion happened.
QPointer<MessageWindow> Open(LockingParent& parent, const QString& text)
{
    ++parent.locks;
    auto* window = new MessageWindow();
    window->SetParent(&parent);
    window->SetMessage(text);
    window->Load();
    window->show();
    return window;
}

void SendKey(QWidget* target, int key, Qt::KeyboardModifiers modifiers)
{
    // A press alone is sent, with no release, and sendEvent delivers it at once.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target, &press);
}

void DeleteUnloaded()
{
    // Runs only the posted deferred deletes, without an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

TEST(MessageWindowTest, HubStaysLockedUntilEveryOkIsPressed)
{
    LockingParent hub;
    QPointer<MessageWindow> first = Open(hub, QStringLiteral("一つ目"));
    QPointer<MessageWindow> second = Open(hub, QStringLiteral("二つ目"));
    EXPECT_EQ(hub.locks, 2);

    first->OkButton()->click();
    EXPECT_EQ(hub.locks, 1);
    EXPECT_FALSE(first->isVisible());
    // The window leaves LoadedForms on the click, before it is deleted.
    EXPECT_FALSE(larkspan::LoadedForms::Contains(first));
    DeleteUnloaded();
    EXPECT_TRUE(first.isNull());

    // Enter presses OK.
    SendKey(second, Qt::Key_Return, Qt::NoModifier);
    EXPECT_EQ(hub.locks, 0);
    DeleteUnloaded();
    EXPECT_TRUE(second.isNull());
}

TEST(MessageWindowTest, OnlyOkEndsTheMessage)
{
    LockingParent hub;
    QPointer<MessageWindow> window = Open(hub, QStringLiteral("続けます。"));
    SendKey(window, Qt::Key_Escape, Qt::NoModifier);
    // close() returns false because the window refuses the close.
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(hub.locks, 1);
    window->OkButton()->click();
    DeleteUnloaded();
}

TEST(MessageWindowTest, CtrlCAloneCopiesTheWholeMessage)
{
    LockingParent hub;
    const QString text = QStringLiteral("描画用のメモリが不足しています。\n画面を閉じてください。");
    QPointer<MessageWindow> window = Open(hub, text);
    QClipboard* clipboard = QGuiApplication::clipboard();
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool copies;
    };
    // Control alone copies; adding Shift or Alt, or pressing C with no modifier, leaves the
    // clipboard as set.
    for (const Case& c : {Case{Qt::ControlModifier | Qt::ShiftModifier, false},
                          Case{Qt::ControlModifier | Qt::AltModifier, false}, Case{Qt::NoModifier, false},
                          Case{Qt::ControlModifier, true}}) {
        // The clipboard is reset each round so a copy from an earlier case cannot make a later one
        // pass.
        clipboard->setText(QStringLiteral("before"));
        SendKey(window->TextBox(), Qt::Key_C, c.modifiers);
        EXPECT_EQ(clipboard->text(), c.copies ? text : QStringLiteral("before")) << int(c.modifiers);
    }
    window->OkButton()->click();
    DeleteUnloaded();
}

TEST(MessageWindowTest, ShowsTheMessageUnderTheDefaultCaption)
{
    LockingParent hub;
    QPointer<MessageWindow> window = Open(hub, QStringLiteral("接続が切断されました。"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Mirelon Pro"));
    EXPECT_EQ(window->TextBox()->toPlainText(), QStringLiteral("接続が切断されました。"));
    EXPECT_EQ(window->OkButton()->text(), QStringLiteral("OK"));
    EXPECT_TRUE(window->OkButton()->isDefault());
    EXPECT_EQ(window->size(), QSize(312, 143));
    window->OkButton()->click();
    DeleteUnloaded();
}

TEST(MessageWindowTest, ShowsCentredOnItsOwner)
{
    foundation_test::RecordingWindowSystem system;
    foundation_test::WindowSystemScope scope(system);
    // frames maps native handles to their frames; 0x3c00099 is not in it, so that case is expected
    // to centre on the screen.
    system.frames[0x3c00011] = QRect(900, 500, 640, 480);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* what;
        quint64 host;
        QRect around;
    };
    const Case cases[] = {
        {"the host's frame", 0x3c00011, QRect(900, 500, 640, 480)},
        {"an owner whose place is unknown", 0x3c00099, screen},
        {"no owner", 0, screen},
    };
    for (const Case& c : cases) {
        larkspan::Common::SetHostWindowHandle(c.host);
        LockingParent hub;
        QPointer<MessageWindow> window = Open(hub, QStringLiteral("x"));
        EXPECT_EQ(system.Owner(window), c.host) << c.what;
        const QPoint offset = window->frameGeometry().center() - c.around.center();
        // A Manhattan length of up to 1 allows for rounding when a centre falls between pixels.
        EXPECT_LE(offset.manhattanLength(), 1) << c.what;
        window->OkButton()->click();
        DeleteUnloaded();
    }
    // The shared host handle is set back to 0 so later tests start with no owner.
    larkspan::Common::SetHostWindowHandle(0);
}
