/*
 * Shows a borrowed image in a widget and repaints only the changed rectangle when the same image
 * is shown again at the same size. Mouse positions are rounded to whole pixels for the signals. An
 * optional colour key is kept on the window through the window system, and a single-shot timer
 * applies it again after the image changes.
 */
#include "larkspan/charts/common/ChartPictureBox.h"

#include "larkspan/charts/common/LayerPicture.h"
#include "platform/windowing/WindowSystem.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <cmath>

namespace larkspan {

namespace {

QPoint Whole(const QPointF& point)
{
    // Rounds to the nearest pixel, half to even by default: 10.5 gives 10.
    return QPoint(int(std::nearbyint(point.x())), int(std::nearbyint(point.y())));
}

} // namespace

ChartPictureBox::ChartPictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    // The paint event writes every pixel of its area itself, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    shapeTimer_.setSingleShot(true);
    shapeTimer_.setInterval(ShapeDelay);
    connect(&shapeTimer_, &QTimer::timeout, this, &ChartPictureBox::ApplyColorKey);
}

void ChartPictureBox::Show(const QImage* image)
{
    image_ = image;
    // The size is kept so that the partial Show can tell a resized image from an unchanged one.
    shownSize_ = image ? image->size() : QSize();
    update();
    ReshapeLater();
}

void ChartPictureBox::Show(const QImage* image, const QRect& changed)
{
    if (image != image_ || !image || image->size() != shownSize_) {
        Show(image);
        return;
    }
    if (changed.isEmpty())
        return;
    update(changed);
    ReshapeLater();
}

void ChartPictureBox::ReshapeLater()
{
    // Not restarted while running: a steady stream of pictures still reshapes the window every ShapeDelay.
    if (keyed_ && !shapeTimer_.isActive())
        shapeTimer_.start();
}

void ChartPictureBox::SetColorKey(uint32_t bgr)
{
    // Alpha is masked off so that keys compare by colour alone.
    const QRgb key = LayerPicture::ToRgb(bgr) & 0xFFFFFFu;
    // The other translucency settings run this again; the shape only changes with the picture or the key.
    if (keyed_ && key == key_)
        return;
    keyed_ = true;
    key_ = key;
    // A pending reshape is dropped because the key is applied at once.
    shapeTimer_.stop();
    ApplyColorKey();
}

void ChartPictureBox::ClearColorKey()
{
    // Stopped even when no key was set, so that no tick is left pending.
    shapeTimer_.stop();
    if (!keyed_)
        return;
    keyed_ = false;
    platform::WindowSystem::Instance().ClearColorKey(this);
}

void ChartPictureBox::ApplyColorKey()
{
    // Without an image there is nothing to shape the window by; the key waits for the next Show.
    if (keyed_ && image_)
        platform::WindowSystem::Instance().SetColorKey(this, *image_, key_);
}

void ChartPictureBox::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    // Only the part of the damaged area that the image covers is drawn from it.
    const QRect shown = image_ ? area.intersected(image_->rect()) : QRect();
    // White only where the image does not reach: filling under it too would write every pixel twice.
    const QRegion blank = QRegion(area).subtracted(shown);
    for (const QRect& part : blank)
        painter.fillRect(part, Qt::white);
    if (!shown.isEmpty())
        painter.drawImage(shown.topLeft(), *image_, shown);
}

void ChartPictureBox::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = Whole(event->position());
    emit MouseDown(event->button(), at.x(), at.y());
}

void ChartPictureBox::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = Whole(event->position());
    emit MouseUp(event->button(), at.x(), at.y());
}

void ChartPictureBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = Whole(event->position());
    emit MouseMove(at.x(), at.y());
}

void ChartPictureBox::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Resized carries no size; listeners read it from the widget.
    emit Resized();
}

} // namespace larkspan
