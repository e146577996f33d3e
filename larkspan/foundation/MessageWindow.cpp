/*
 * Builds the fixed-size message dialog and runs its life. Load runs FormLoad through the load
 * state, which sets the owner and the always-on-top flag and puts the message in the box, centred.
 * The caller then shows the window, and the first show centres it on its owner. OK hides the
 * window, tells the parent and unloads it, and an unload the load state accepts queues the
 * window's deletion. Keys pressed in either child go through the same preview as the window's own
 * keys.
 */
#include "larkspan/foundation/MessageWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/MessageWindowParent.h"
#include "larkspan/foundation/OleColor.h"
#include "larkspan/foundation/ShortCutKey.h"
#include "platform/windowing/WindowSystem.h"
#include "platform/core/NestedLoop.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace larkspan {

MessageWindow::MessageWindow(QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("MessageWindow"));
    setWindowTitle(QStringLiteral("Mirelon Pro"));
    setModal(false);
    setFixedSize(312, 143);

    txtMessage_ = new QTextEdit(this);
    txtMessage_->setObjectName(QStringLiteral("txtMessage"));
    txtMessage_->setGeometry(8, 24, 297, 57);
    txtMessage_->setReadOnly(true);
    txtMessage_->setFrameShape(QFrame::NoFrame);
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    txtMessage_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette face = txtMessage_->palette();
    face.setColor(QPalette::Base, OleColor::ToQColor(OleColor::ButtonFace));
    txtMessage_->setPalette(face);

    cmdOK_ = new QPushButton(QStringLiteral("OK"), this);
    cmdOK_->setObjectName(QStringLiteral("cmdOK"));
    cmdOK_->setGeometry(120, 96, 81, 33);
    cmdOK_->setDefault(true);
    connect(cmdOK_, &QPushButton::clicked, this,
            [this] { EventBoundary::Run("MessageWindow", "cmdOK_Click", [this] { cmdOK_Click(); }); });

    // The window sees every key first, whichever control has the focus.
    txtMessage_->installEventFilter(this);
    cmdOK_->installEventFilter(this);
}

MessageWindow::~MessageWindow() = default;

void MessageWindow::Load()
{
    state_.Load("MessageWindow", [this] { FormLoad(); });
}

void MessageWindow::FormLoad()
{
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    GuiLogic::SetTopMost(this, true);
    // The text goes in before the alignment, because the format is merged only into blocks that
    // already exist; each line of the message is a block and is centred.
    txtMessage_->setPlainText(message_);
    QTextCursor all(txtMessage_->document());
    all.select(QTextCursor::Document);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    all.mergeBlockFormat(centred);
}

void MessageWindow::Unload()
{
    // Deletion is queued rather than done at once because Unload runs from inside the OK click
    // handler; it happens only when the load state's Unload returns true.
    if (state_.Unload())
        platform::NestedLoop::DeleteLater(this);
}

void MessageWindow::cmdOK_Click()
{
    hide();
    if (parent_)
        parent_->UnlockMainWindow();
    Unload();
}

void MessageWindow::reject() {}

void MessageWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only the first show centres the window; a later show after a hide keeps wherever the window
    // was.
    if (placed_)
        return;
    placed_ = true;
    // Centred on its owner; without one, or while the owner's place is unknown, on the primary screen.
    platform::WindowSystem& system = platform::WindowSystem::Instance();
    const platform::NativeWindowId owner = system.Owner(this);
    // An owner frame of 400x300 at (100,100) has its centre at (299,249), and the dialog's frame
    // is moved so that its centre lands there.
    QRect area = owner != 0 ? system.FrameGeometry(owner) : QRect();
    if (area.isEmpty()) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            area = screen->availableGeometry();
    }
    if (!area.isEmpty()) {
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
}

void MessageWindow::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    EventBoundary::Run("MessageWindow", "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
}

void MessageWindow::closeEvent(QCloseEvent* event)
{
    state_.FilterClose(event);
}

void MessageWindow::keyPressEvent(QKeyEvent* event)
{
    // Keys the preview leaves go to the dialog's own handling, which includes Enter pressing the
    // default OK button.
    if (!PreviewKey(event))
        QDialog::keyPressEvent(event);
}

bool MessageWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true stops Ctrl+C here, so the child control does not also handle it.
    if (event->type() == QEvent::KeyPress && PreviewKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QDialog::eventFilter(watched, event);
}

bool MessageWindow::PreviewKey(const QKeyEvent* event)
{
    const Qt::KeyboardModifiers shiftState =
        event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    // Only Ctrl alone with C counts: Ctrl+Shift+C returns false and takes the normal path.
    if (ShortCutKey::FromKeyEvent(event) != 'C' || shiftState != Qt::ControlModifier)
        return false;
    EventBoundary::Run("MessageWindow", "Form_KeyDown",
                       [this] { QGuiApplication::clipboard()->setText(txtMessage_->toPlainText()); });
    return true;
}

} // namespace larkspan
