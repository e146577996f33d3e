#include "larkspan/charts/common/ChartPictureBox.h"

#include "larkspan/charts/common/LayerPicture.h"
#include "platform/windowing/WindowSystem.h"

#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace larkspan {

namespace {

QPoint Whole(const QPointF& point)
{
    return QPoint(int(std::nearbyint(point.x())), int(std::nearbyint(point.y())));
}

} // namespace

ChartPictureBox::ChartPictureBox(QWidget* parent) : QWidget(parent)
{
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setAttribute(Qt::WA_OpaquePaintEvent);
    shapeTimer_.setSingleShot(true);
    shapeTimer_.setInterval(ShapeDelay);
    connect(&shapeTimer_, &QTimer::timeout, this, &ChartPictureBox::ApplyColorKey);
}

void ChartPictureBox::Show(const QImage* image)
{
    Show(image, rect());
}

void ChartPictureBox::Show(const QImage* image, const QRect& changed)
{
    if (image != image_)
        update();
    else if (!changed.isEmpty())
        update(changed);
    image_ = image;
    // Not restarted while running: a steady stream of pictures still reshapes the window every ShapeDelay.
    if (keyed_ && !shapeTimer_.isActive())
        shapeTimer_.start();
}

void ChartPictureBox::SetColorKey(uint32_t bgr)
{
    const QRgb key = LayerPicture::ToRgb(bgr) & 0xFFFFFFu;
    // The other translucency settings run this again; the shape only changes with the picture or the key.
    if (keyed_ && key == key_)
        return;
    keyed_ = true;
    key_ = key;
    shapeTimer_.stop();
    ApplyColorKey();
}

void ChartPictureBox::ClearColorKey()
{
    shapeTimer_.stop();
    if (!keyed_)
        return;
    keyed_ = false;
    platform::WindowSystem::Instance().ClearColorKey(this);
}

void ChartPictureBox::ApplyColorKey()
{
    if (keyed_ && image_)
        platform::WindowSystem::Instance().SetColorKey(this, *image_, key_);
}

// Only the part asked for: a push repaints a few columns of a large chart.
void ChartPictureBox::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    if (!image_ || !image_->rect().contains(area))
        painter.fillRect(area, Qt::white);
    if (image_)
        painter.drawImage(area.topLeft(), *image_, area);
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
    emit Resized();
}

} // namespace larkspan
