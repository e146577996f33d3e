/*
 * Keeps a chart's zoom ratio and view offset into the enlarged picture, and builds the shown chart
 * from pieces of that picture. Step changes the ratio about the view's centre, while Press, Move
 * and Release pan the view; Step and every pan end in Clamp. Pieces maps the view onto the
 * source-to-destination copies that both Compose and ComposedParts use, so the parts drawn match
 * the parts copied.
 */
#include "larkspan/charts/common/ChartZoom.h"

#include "larkspan/charts/common/LayerPicture.h"

#include <algorithm>
#include <cmath>

namespace larkspan {

namespace {

int32_t Centred(int32_t view, int32_t shown, int32_t ratio, int32_t before)
{
    // Scales the view's centre by the new ratio over the old one, then backs off half the shown
    // size: width 400, view 0, 100 to 200 % gives (200 + 0) * 200 / 100 - 200 = 200.
    return int32_t(std::nearbyint((shown / 2.0 + view) * ratio / before - shown / 2.0));
}

} // namespace

QSize ChartZoom::Enlarged(QSize shown) const
{
    // Widened to 64 bits so that the product with the ratio cannot overflow before the division.
    return {int32_t(int64_t(shown.width()) * ratio_ / 100), int32_t(int64_t(shown.height()) * ratio_ / 100)};
}

void ChartZoom::Step(int32_t step, QSize shown)
{
    int32_t ratio = ratio_ + step;
    // ResetStep, or any step reaching 100 %, lands at MinRatio with the view back at the origin.
    if (ratio <= MinRatio) {
        ratio = MinRatio;
        viewX_ = 0;
        viewTop_ = 0;
    } else {
        ratio = std::min(ratio, MaxRatio);
        // Centred reads the old ratio from ratio_, which is why ratio_ is assigned only
        // afterwards.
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
    // The threshold counts from where the last pan ended, not from the press, so a move within 10
    // pixels on both axes leaves the view where it is.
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
    // With the default margins and a height of 300, the time strip starts at 300 - 30 + 10 = 280.
    const int32_t timeTop = h - m.Bottom + m.BottomPadding;
    // The price strips reach down to the time strip, which would cover the rest of them.
    return {{0, viewTop_, {0, m.Top, m.Left, timeTop}, false, true},
            {enlarged.width() - m.Right, viewTop_, {w - m.Right, m.Top, w, timeTop}, false, true},
            {viewX_, enlarged.height() - m.Bottom, {0, timeTop, w, timeTop + m.Bottom}, true, false},
            {m.Left + viewX_, viewTop_, {m.Left, m.Top, w - m.Right, m.Top + h - m.Bottom}, true, true}};
}

void ChartZoom::Compose(LayerPicture& shown, const LayerPicture& enlarged, const Margins& margins) const
{
    for (const Piece& piece : Pieces(shown.Image().size(), enlarged.Image().size(), margins)) {
        shown.CopyFrom(enlarged, piece.SourceLeft, piece.SourceTop, piece.Dest);
        if (Zoomed())
            LeaveOutCutTexts(shown, enlarged, piece);
    }
}

// Only the edges that panning moves cut a text here: the others stand where they stand unzoomed.
void ChartZoom::LeaveOutCutTexts(LayerPicture& shown, const LayerPicture& enlarged, const Piece& piece)
{
    // dx and dy shift source coordinates to shown ones; seen is the part of the enlarged picture
    // that this piece actually shows.
    const GdiRect dest = piece.Dest.Intersected({0, 0, shown.Width(), shown.Height()});
    const int32_t dx = piece.Dest.Left - piece.SourceLeft;
    const int32_t dy = piece.Dest.Top - piece.SourceTop;
    const GdiRect seen{dest.Left - dx, dest.Top - dy, dest.Right - dx, dest.Bottom - dy};
    for (const GdiRect& ink : enlarged.TextInks()) {
        if (!ink.Intersects(seen))
            continue;
        // A caption straddling an edge on an axis that the piece does not pan along is left as it
        // is.
        const bool cutAcross = piece.PansAcross && (ink.Left < seen.Left || ink.Right > seen.Right);
        const bool cutDown = piece.PansDown && (ink.Top < seen.Top || ink.Bottom > seen.Bottom);
        if (cutAcross || cutDown) {
            const GdiRect shownInk{ink.Left + dx, ink.Top + dy, ink.Right + dx, ink.Bottom + dy};
            shown.Fill(shownInk.Intersected(dest), enlarged.BackColor());
        }
    }
}

std::vector<GdiRect> ChartZoom::ComposedParts(QSize shown, QSize enlarged, const Margins& margins) const
{
    std::vector<GdiRect> parts;
    for (const Piece& piece : Pieces(shown, enlarged, margins)) {
        // The source rectangle as large as the destination; the copy reads no more than that.
        const GdiRect part{std::max(piece.SourceLeft, 0), std::max(piece.SourceTop, 0),
                           std::min(piece.SourceLeft + piece.Dest.Width(), enlarged.width()),
                           std::min(piece.SourceTop + piece.Dest.Height(), enlarged.height())};
        // A piece whose source lies wholly outside the enlarged picture adds no part.
        if (!part.IsEmpty())
            parts.push_back(part);
    }
    return parts;
}

} // namespace larkspan
