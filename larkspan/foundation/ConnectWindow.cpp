/*
 * Builds the connection notice and drives its single connection request. The constructor lays out
 * a fixed-size tool window with a sunken panel and a centred caption, and wires a 500 ms timer.
 * Load restores the saved position and starts that timer, whose first tick stops it and asks the
 * parent to connect. The parent later calls InfoConnected, which records the connection and asks
 * it to start up, and Unload stops the timer and saves Top and Left. Timer and resize handlers run
 * through EventBoundary, so their errors reach the central handler.
 */
#include "larkspan/foundation/ConnectWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/ConnectParent.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/FontTable.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/foundation/Twips.h"

#include <QFrame>
#include <QLabel>

namespace larkspan {

namespace {
constexpr int ConStartInterval = 500;
}

ConnectWindow::ConnectWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      config_(std::make_unique<ConfigUtil>())
{
    setObjectName(QStringLiteral("ConnectWindow"));
    setWindowTitle(QStringLiteral("　　"));
    // The size is fixed because the panel and caption below are placed at absolute coordinates
    // inside it.
    setFixedSize(403, 113);

    picWaitLabel_ = new QFrame(this);
    picWaitLabel_->setObjectName(QStringLiteral("picWaitLabel"));
    picWaitLabel_->setGeometry(40, 16, 329, 81);
    picWaitLabel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Autofill makes the panel paint its palette's Window colour, which the next lines set.
    picWaitLabel_->setAutoFillBackground(true);
    QPalette panel = picWaitLabel_->palette();
    panel.setColor(QPalette::Window, QColor(0xF4, 0xF4, 0xEE));
    picWaitLabel_->setPalette(panel);

    lblCaption_ = new QLabel(QStringLiteral("接続中　（情報）"), picWaitLabel_);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setGeometry(0, 32, 328, 16);
    lblCaption_->setAlignment(Qt::AlignCenter);
    // A translucent label lets the panel's colour show through behind the caption.
    lblCaption_->setAttribute(Qt::WA_TranslucentBackground);
    lblCaption_->setFont(FontTable::Font(QStringLiteral("ＭＳ ゴシック"), 12, true));

    tmrConStart_.setInterval(ConStartInterval);
    // Run through EventBoundary so that an error in the handler is traced and handled centrally.
    connect(&tmrConStart_, &QTimer::timeout, this, [this] {
        EventBoundary::Run("ConnectWindow", "tmrConStart_Timer", [this] { tmrConStart_Timer(); });
    });
}

ConnectWindow::~ConnectWindow() = default;

void ConnectWindow::Load()
{
    state_.Load("ConnectWindow", [this] { FormLoad(); });
}

void ConnectWindow::FormLoad()
{
    // The position is restored before NormalizeFormPosition, so a saved position off the current
    // screens is moved back onto one.
    config_->Load(this);
    GuiLogic::NormalizeFormPosition(this);
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
    GuiLogic::SetTopMost(this, true);
    // Started last, once the window is set up; its first tick asks for the connection.
    tmrConStart_.start();
}

void ConnectWindow::Unload()
{
    state_.Unload("ConnectWindow", [this] {
        // The timer stops before saving, so no connect request can follow an unload.
        tmrConStart_.stop();
        config_->Save(this);
    });
}

void ConnectWindow::tmrConStart_Timer()
{
    // Fires once: the connection is asked for a single time.
    tmrConStart_.stop();
    // Without a parent the tick does nothing, and the timer stays stopped.
    if (parent_)
        parent_->ConnectStart();
}

void ConnectWindow::InfoConnected()
{
    TraceGuard trace("ConnectWindow", "InfoConnected");
    // The flag stays set, so each further call asks StartUp again.
    connected_ = true;
    CheckConnected();
}

void ConnectWindow::CheckConnected()
{
    TraceGuard trace("ConnectWindow", "CheckConnected");
    if (connected_ && parent_)
        parent_->StartUp();
}

// Top and Left are in twips, converted by Twips, and are the two properties saved and restored
// through ConfigUtil.
int32_t ConnectWindow::Top() const { return Twips::Top(this); }
void ConnectWindow::SetTop(int32_t twips) { Twips::SetTop(this, twips); }
int32_t ConnectWindow::Left() const { return Twips::Left(this); }
void ConnectWindow::SetLeft(int32_t twips) { Twips::SetLeft(this, twips); }

QString ConnectWindow::GetConfigName()
{
    TraceGuard trace("ConnectWindow", "ConfigTarget_GetConfigName");
    return QStringLiteral("ConnectWindow");
}

QStringList ConnectWindow::GetConfigPropertyNames()
{
    TraceGuard trace("ConnectWindow", "ConfigTarget_GetConfigPropertyNames");
    return {QStringLiteral("Top"), QStringLiteral("Left")};
}

void ConnectWindow::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the background tiling uses the new size.
    QWidget::resizeEvent(event);
    EventBoundary::Run("ConnectWindow", "Form_Resize", [this] { GuiLogic::TileFormBackground(this); });
}

void ConnectWindow::closeEvent(QCloseEvent* event)
{
    // Only the program closes this window; a close from the frame or the keyboard is refused.
    state_.FilterClose(event);
}

} // namespace larkspan
