#include "platform/windowing/ColorKeyShape.h"

#include <QBitmap>

namespace platform {

QRegion ColorKeyShape::Visible(const QImage& picture, QRgb key)
{
    if (picture.isNull())
        return {};
    // One 32-bit format with an opaque alpha, so the key compares with every pixel as it is stored. The
    // mask's set bits (the region's pixels) are those that differ from the key.
    const QImage opaque = picture.convertToFormat(QImage::Format_RGB32);
    const QImage mask = opaque.createMaskFromColor(key | 0xFF000000u, Qt::MaskInColor);
    return QRegion(QBitmap::fromImage(mask));
}

QRegion ColorKeyShape::Shape(QSize window, QPoint pictureAt, const QImage& picture, QRgb key)
{
    const QRegion keyed = QRegion(QRect(pictureAt, picture.size())) - Visible(picture, key).translated(pictureAt);
    return QRegion(QRect(QPoint(), window)) - keyed;
}

} // namespace platform
