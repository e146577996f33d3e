#pragma once

#include "larkspan/foundation/GdiRect.h"

#include <QPoint>
#include <QSize>
#include <array>
#include <cstdint>
#include <vector>

namespace larkspan {

class LayerPicture;

// The zoom of a chart from 100 % to 900 % in steps of 100 and the view into the enlarged picture: a step
// keeps the point at the centre of the view at the centre; the view never leaves the enlarged picture; a drag
// with the left button pans once it has moved more than PanThreshold pixels from where the last pan ended,
// and the release pans the rest. Sizes are the shown chart's, in pixels.
class ChartZoom {
public:
    static constexpr int32_t MinRatio = 100;
    static constexpr int32_t MaxRatio = 900;
    static constexpr int32_t ResetStep = -1000;
    static constexpr int32_t PanThreshold = 10;

    struct Margins {
        int32_t Left = 50;
        int32_t Top = 10;
        int32_t Right = 50;
        int32_t Bottom = 30;
        int32_t BottomPadding = 10;
    };

    int32_t EnlargeRatio() const { return ratio_; }
    int32_t ViewX() const { return viewX_; }
    int32_t ViewTop() const { return viewTop_; }
    bool Zoomed() const { return ratio_ > MinRatio; }
    bool CanReduce() const { return ratio_ > MinRatio; }
    bool CanEnlarge() const { return ratio_ < MaxRatio; }

    // +100, -100 or ResetStep (back to 100 %).
    void Step(int32_t step, QSize shown);
    // The size of the enlarged picture for a shown size.
    QSize Enlarged(QSize shown) const;
    // Keeps the view inside the enlarged picture of the shown size (after a resize, a step or a pan).
    void Clamp(QSize shown);

    // ---- Panning, while zoomed ----
    void Press(int32_t x, int32_t y);
    // True when the view moved.
    bool Move(int32_t x, int32_t y, bool leftOnly, QSize shown);
    bool Release(int32_t x, int32_t y, QSize shown);

    // The shown chart from the enlarged one: at 100 % one copy of the whole; zoomed, the left and right
    // price strips follow only vertical panning, the time strip only horizontal panning, then the plot area.
    // Zoomed, a caption that the view's edge would cut shows not at all: the strip keeps its background there.
    void Compose(LayerPicture& shown, const LayerPicture& enlarged, const Margins& margins) const;
    // The parts of an enlarged picture of that size that Compose reads for the shown size, inside the
    // picture: a chart needs to be drawn only there.
    std::vector<GdiRect> ComposedParts(QSize shown, QSize enlarged, const Margins& margins) const;

private:
    // One copy of a composition: the source's top-left corner, the rectangle of the shown chart, and whether
    // panning moves the piece's view across or up and down.
    struct Piece {
        int32_t SourceLeft = 0;
        int32_t SourceTop = 0;
        GdiRect Dest;
        bool PansAcross = false;
        bool PansDown = false;
    };
    std::vector<Piece> Pieces(QSize shown, QSize enlarged, const Margins& margins) const;
    static void LeaveOutCutTexts(LayerPicture& shown, const LayerPicture& enlarged, const Piece& piece);
    void PanBy(int32_t dx, int32_t dy, QSize shown);

    int32_t ratio_ = MinRatio;
    int32_t viewX_ = 0;
    int32_t viewTop_ = 0;
    bool mouseDown_ = false;
    QPoint dragOrigin_;
    QPoint lastPan_;
};

} // namespace larkspan
