#pragma once

#include <QImage>
#include <QPoint>
#include <QRegion>
#include <QSize>

namespace platform {

// The shape of a window whose picture has a colour key: the whole window but the picture's pixels of the
// key colour, which are neither drawn nor clickable.
class ColorKeyShape {
public:
    // The pixels of picture that differ from key (an RGB value; alpha is ignored).
    static QRegion Visible(const QImage& picture, QRgb key);
    // The window's area without the key pixels of picture, placed at pictureAt in the window.
    static QRegion Shape(QSize window, QPoint pictureAt, const QImage& picture, QRgb key);
};

} // namespace platform
