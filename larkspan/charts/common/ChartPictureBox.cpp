#include "larkspan/charts/common/ChartPictureBox.h"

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
}

void ChartPictureBox::Show(const QImage* image)
{
    image_ = image;
    update();
}

void ChartPictureBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (image_)
        painter.drawImage(0, 0, *image_);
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
