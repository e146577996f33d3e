/*
 * Shows a log window that only the program opens and closes. Load and Unload go through state_.
 * Loading runs FormLoad once to restore the settings, correct the placement and set the owner;
 * unloading saves the settings before hiding. Each Append adds a line to the read-only box only
 * when the message's level passes level_, keeping at most lineCount_ lines. The box follows the
 * window's size, and a double click empties it.
 */
#include "larkspan/foundation/HistoryWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"

#include <QPlainTextEdit>

namespace larkspan {

HistoryWindow::HistoryWindow(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      config_(std::make_unique<ConfigUtil>())
{
    setObjectName(QStringLiteral("HistoryWindow"));
    setWindowTitle(QStringLiteral("発注ログ"));
    resize(453, 212);

    txtMessage_ = new QPlainTextEdit(this);
    txtMessage_->setObjectName(QStringLiteral("txtMessage"));
    txtMessage_->setReadOnly(true);
    txtMessage_->setUndoRedoEnabled(false);
    txtMessage_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Fills the window at first; FormResize keeps it that way.
    txtMessage_->setGeometry(rect());
    // Mouse events reach the viewport, not the text edit, so the filter goes there.
    txtMessage_->viewport()->installEventFilter(this);
}

HistoryWindow::~HistoryWindow() = default;

void HistoryWindow::Load()
{
    state_.Load("HistoryWindow", [this] { FormLoad(); });
}

void HistoryWindow::FormLoad()
{
    config_->Load(this);
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
}

void HistoryWindow::Unload()
{
    // Settings are saved inside Form_Unload, while the window is still shown and loaded.
    state_.Unload("HistoryWindow", [this] { config_->Save(this); });
}

void HistoryWindow::AppendWhen(bool shown, const QString& text)
{
    // lineCount_ becomes maxLines, so zero or less means no limit.
    if (shown)
        GuiLogic::AppendLine(txtMessage_, text, lineCount_);
}

// Append compares the message's level against level_; the fixed-level variants run the same test
// with their own constant.
void HistoryWindow::Append(int32_t MsgLevel, const QString& text) { AppendWhen(MsgLevel >= level_, text); }
void HistoryWindow::DebugAppend(const QString& text) { AppendWhen(level_ <= Debug, text); }
void HistoryWindow::InfoAppend(const QString& text) { AppendWhen(level_ <= Info, text); }
void HistoryWindow::WarnAppend(const QString& text) { AppendWhen(level_ <= Warn, text); }
void HistoryWindow::ErrorAppend(const QString& text) { AppendWhen(level_ <= Error, text); }
void HistoryWindow::FatalAppend(const QString& text) { AppendWhen(level_ <= Fatal, text); }

int32_t HistoryWindow::Width() const { return Twips::Width(this); }
void HistoryWindow::SetWidth(int32_t twips) { Twips::SetWidth(this, twips); }
int32_t HistoryWindow::Height() const { return Twips::Height(this); }
void HistoryWindow::SetHeight(int32_t twips) { Twips::SetHeight(this, twips); }
int32_t HistoryWindow::Top() const { return Twips::Top(this); }
void HistoryWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t HistoryWindow::Left() const { return Twips::Left(this); }
void HistoryWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString HistoryWindow::GetConfigName()
{
    TraceGuard trace("HistoryWindow", "ConfigTarget_GetConfigName");
    return QStringLiteral("HistoryWindow");
}

QStringList HistoryWindow::GetConfigPropertyNames()
{
    TraceGuard trace("HistoryWindow", "ConfigTarget_GetConfigPropertyNames");
    return {QStringLiteral("LineCount"), QStringLiteral("Width"), QStringLiteral("Height"),
            QStringLiteral("Top"),       QStringLiteral("Left"),  QStringLiteral("Level")};
}

void HistoryWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // An error in FormResize stops at the boundary instead of leaving the Qt event handler.
    EventBoundary::Run("HistoryWindow", "Form_Resize", [this] { FormResize(); });
}

void HistoryWindow::FormResize()
{
    TolerantBlock block;
    // Width and height are set in separate Try calls on the TolerantBlock.
    block.Try([this] { txtMessage_->resize(width(), txtMessage_->height()); });
    block.Try([this] { txtMessage_->resize(txtMessage_->width(), height()); });
}

void HistoryWindow::closeEvent(QCloseEvent* event)
{
    // The frame offers no close: only the program unloads the window.
    state_.FilterClose(event);
}

bool HistoryWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtMessage_->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        EventBoundary::Run("HistoryWindow", "txtMessage_DblClick", [this] { txtMessage_->clear(); });
        // Returning true consumes the double click, so the text edit itself never receives it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace larkspan
