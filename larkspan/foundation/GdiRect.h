#pragma once

#include <QRect>
#include <algorithm>
#include <cstdint>

namespace larkspan {

// A rectangle in device pixels as the drawing code passes it: left, top, right, bottom, with right and
// bottom outside the rectangle (width = right - left). Passed and returned by value.
struct GdiRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;

    int32_t Width() const { return Right - Left; }
    int32_t Height() const { return Bottom - Top; }
    bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    QRect ToQRect() const { return QRect(QPoint(Left, Top), QSize(Width(), Height())); }
    static GdiRect FromQRect(const QRect& r) { return {r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }

    // True when the two share at least one pixel; rectangles that only touch do not, nor does an empty one.
    bool Intersects(const GdiRect& other) const
    {
        if (IsEmpty() || other.IsEmpty())
            return false;
        return Left < other.Right && other.Left < Right && Top < other.Bottom && other.Top < Bottom;
    }

    // The pixels both hold; empty (possibly with right < left) when they share none.
    GdiRect Intersected(const GdiRect& other) const
    {
        return {std::max(Left, other.Left), std::max(Top, other.Top), std::min(Right, other.Right),
                std::min(Bottom, other.Bottom)};
    }

    friend bool operator==(const GdiRect&, const GdiRect&) = default;
};

} // namespace larkspan
