/*
 * Lets the user choose the tiling rectangle by stretching this window over the area wanted. The
 * window opens on the stored rectangle, and its button stores the window's outer rectangle back
 * into the main window's settings before it unloads. A close from the title bar unloads without
 * storing. The caption panel is kept centred on every resize.
 */
#include "larkspan/hub/TileRectWindow.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/foundation/Twips.h"
#include "larkspan/hub/MainWindowSettings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace larkspan {

namespace {

// Serves as the object name and as the name under which the load state and the event boundaries
// report.
constexpr const char* kName = "TileRectWindow";

} // namespace

// A parentless tool window; its owner is set to the host window in FormLoad instead.
TileRectWindow::TileRectWindow(MainWindowSettings& parent)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                           | Qt::WindowCloseButtonHint | Qt::Tool),
      parent_(parent)
{
    setObjectName(QString::fromLatin1(kName));
    setWindowTitle(QStringLiteral("整列範囲の選択"));
    // Default size given in twips; it stays in effect when no rectangle has been stored.
    resize(Twips::ToPixels(8100), Twips::ToPixels(6300));
    picRect_ = new QWidget(this);
    picRect_->setObjectName(QStringLiteral("picRect"));
    auto* layout = new QVBoxLayout(picRect_);
    // Labels break lines at LF only.
    lblCaption_ = new QLabel(QStringLiteral("整列で並べたい範囲に、このウインドウを広げて、\n"
                                            "設定ボタンを押下してください。\n"
                                            "このウインドウがあった場所に、\n"
                                            "整列ボタンのあるウインドウが整列します。"),
                             picRect_);
    lblCaption_->setObjectName(QStringLiteral("lblCaption"));
    lblCaption_->setAlignment(Qt::AlignCenter);
    lblCaption_->setAttribute(Qt::WA_TranslucentBackground);
    cmdTiled_ = new QPushButton(QStringLiteral("選　択"), picRect_);
    cmdTiled_->setObjectName(QStringLiteral("cmdTiled"));
    layout->addWidget(lblCaption_);
    layout->addWidget(cmdTiled_, 0, Qt::AlignHCenter);
    // Sizes the panel to its layout, so CentrePicture has a real width and height to centre.
    picRect_->adjustSize();
    // The button goes through Unload, which stores the rectangle, unlike a close from the title
    // bar.
    connect(cmdTiled_, &QPushButton::clicked, this, [this] { Unload(); });
}

TileRectWindow::~TileRectWindow() = default;

void TileRectWindow::Load()
{
    // The load state runs FormLoad as part of the load.
    state_.Load(kName, [this] { FormLoad(); });
}

void TileRectWindow::FormLoad()
{
    const int32_t L = parent_.TileLeft().toInt();
    const int32_t T = parent_.TileTop().toInt();
    const int32_t R = parent_.TileRight().toInt();
    const int32_t B = parent_.TileBottom().toInt();
    // With stored edges L 100, T 50, R 900 and B 650 this gives QRect(100, 50, 800, 600); if
    // either span is zero or negative the rectangle stays null and the default size is kept.
    wanted_ = R - L > 0 && B - T > 0 ? QRect(L, T, R - L, B - T) : QRect();
    PlaceOuter();
    GuiLogic::SetOwnerWindow(Common::GetHostWindowHandle(), this);
}

// The stored edges are the outer rectangle; the frame is known only once the window is shown, so the place
// is taken again then.
void TileRectWindow::PlaceOuter()
{
    if (wanted_.isNull())
        return;
    // The frame's extra width and height; before the window is shown these may both be zero.
    const QSize frame = frameGeometry().size() - size();
    move(wanted_.topLeft());
    // With an 800 by 600 outer rectangle and a frame 16 wide and 39 high, the client area becomes
    // 784 by 561.
    resize(wanted_.width() - frame.width(), wanted_.height() - frame.height());
}

void TileRectWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    PlaceOuter();
    // Cleared after this first placement, so later shows leave the window where the user put it.
    wanted_ = QRect();
}

void TileRectWindow::Unload()
{
    // An unload of a window that is not loaded does nothing.
    if (!IsLoaded())
        return;
    // The rectangle is stored before the state unloads, while the window still has its geometry.
    EventBoundary::Run(kName, "Form_QueryUnload", [this] { StoreRectangle(); });
    state_.Unload();
}

void TileRectWindow::StoreRectangle()
{
    const QRect outer = frameGeometry();
    parent_.SetTileLeft(QString::number(outer.left()));
    parent_.SetTileTop(QString::number(outer.top()));
    // Left plus width rather than QRect::right(), which would be one pixel less.
    parent_.SetTileRight(QString::number(outer.left() + outer.width()));
    parent_.SetTileBottom(QString::number(outer.top() + outer.height()));
}

// A close from the title bar unloads without storing.
void TileRectWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Nothing is stored on this path.
    state_.Unload();
}

void TileRectWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Recentres the panel after every size change.
    EventBoundary::Run(kName, "Form_Resize", [this] { CentrePicture(); });
}

void TileRectWindow::CentrePicture()
{
    // A 400 by 300 window with a 150 by 100 panel puts the panel at (125, 100).
    picRect_->move(static_cast<int>(std::nearbyint(width() / 2.0 - picRect_->width() / 2.0)),
                   static_cast<int>(std::nearbyint(height() / 2.0 - picRect_->height() / 2.0)));
}

} // namespace larkspan
