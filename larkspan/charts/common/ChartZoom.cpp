#include "larkspan/charts/common/ChartZoom.h"

#include "larkspan/charts/common/LayerPicture.h"

#include <algorithm>
#include <cmath>

namespace larkspan {

namespace {

int32_t Centred(int32_t view, int32_t shown, int32_t ratio, int32_t before)
{
    return int32_t(std::nearbyint((shown / 2.0 + view) * ratio / before - shown / 2.0));
}

} // namespace

QSize ChartZoom::Enlarged(QSize shown) const
{
    return {int32_t(int64_t(shown.width()) * ratio_ / 100), int32_t(int64_t(shown.height()) * ratio_ / 100)};
}

void ChartZoom::Step(int32_t step, QSize shown)
{
    int32_t ratio = ratio_ + step;
    if (ratio <= MinRatio) {
        ratio = MinRatio;
        viewX_ = 0;
        viewTop_ = 0;
    } else {
        ratio = std::min(ratio, MaxRatio);
        viewX_ = Centred(viewX_, shown.width(), ratio, ratio_);
        viewTop_ = Centred(viewTop_, shown.height(), ratio, ratio_);
    }
    ratio_ = ratio;
    Clamp(shown);
}

void ChartZoom::Clamp(QSize shown)
{
    const QSize enlarged = Enlarged(shown);
    viewX_ = std::max(0, std::min(viewX_, enlarged.width() - shown.width()));
    viewTop_ = std::max(0, std::min(viewTop_, enlarged.height() - shown.height()));
}

void ChartZoom::Press(int32_t x, int32_t y)
{
    mouseDown_ = true;
    dragOrigin_ = {x, y};
}

void ChartZoom::PanBy(int32_t dx, int32_t dy, QSize shown)
{
    viewX_ -= dx;
    viewTop_ -= dy;
    Clamp(shown);
}

bool ChartZoom::Move(int32_t x, int32_t y, bool leftOnly, QSize shown)
{
    if (!leftOnly || !mouseDown_)
        return false;
    if (std::abs(x - lastPan_.x()) <= PanThreshold && std::abs(y - lastPan_.y()) <= PanThreshold)
        return false;
    PanBy(x - dragOrigin_.x(), y - dragOrigin_.y(), shown);
    dragOrigin_ = {x, y};
    lastPan_ = {x, y};
    return true;
}

bool ChartZoom::Release(int32_t x, int32_t y, QSize shown)
{
    if (!mouseDown_)
        return false;
    mouseDown_ = false;
    const bool pan = x != lastPan_.x() && y != lastPan_.y();
    if (pan)
        PanBy(x - dragOrigin_.x(), y - dragOrigin_.y(), shown);
    dragOrigin_ = {};
    lastPan_ = {x, y};
    return pan;
}

std::vector<ChartZoom::Piece> ChartZoom::Pieces(QSize shown, QSize enlarged, const Margins& m) const
{
    const int32_t w = shown.width();
    const int32_t h = shown.height();
    if (!Zoomed())
        return {{0, 0, {0, 0, w, h}}};
    const int32_t timeTop = h - m.Bottom + m.BottomPadding;
    return {{0, viewTop_, {0, m.Top, m.Left, m.Top + h}},
            {enlarged.width() - m.Right, viewTop_, {w - m.Right, m.Top, w, m.Top + h}},
            {viewX_, enlarged.height() - m.Bottom, {0, timeTop, w, timeTop + m.Bottom}},
            {m.Left + viewX_, viewTop_, {m.Left, m.Top, w - m.Right, m.Top + h - m.Bottom}}};
}

void ChartZoom::Compose(LayerPicture& shown, const LayerPicture& enlarged, const Margins& margins) const
{
    for (const Piece& piece : Pieces(shown.Image().size(), enlarged.Image().size(), margins))
        shown.CopyFrom(enlarged, piece.SourceLeft, piece.SourceTop, piece.Dest);
}

std::vector<GdiRect> ChartZoom::ComposedParts(QSize shown, QSize enlarged, const Margins& margins) const
{
    std::vector<GdiRect> parts;
    for (const Piece& piece : Pieces(shown, enlarged, margins)) {
        // The source rectangle as large as the destination; the copy reads no more than that.
        const GdiRect part{std::max(piece.SourceLeft, 0), std::max(piece.SourceTop, 0),
                           std::min(piece.SourceLeft + piece.Dest.Width(), enlarged.width()),
                           std::min(piece.SourceTop + piece.Dest.Height(), enlarged.height())};
        if (!part.IsEmpty())
            parts.push_back(part);
    }
    return parts;
}

} // namespace larkspan
