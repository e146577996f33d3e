#pragma once

#include "larkspan/charts/common/ChartPicture.h"

namespace larkspan {

// Keeps the lines and rectangles of a picture inside the frame of a chart, its outline left out, for the
// scope's life: data past either end of an axis is cut at the frame rather than painted over the captions.
// A null picture is left alone.
class ChartClip {
public:
    ChartClip(ChartPicture* picture, int32_t left, int32_t top, int32_t right, int32_t bottom)
        : picture_(picture)
    {
        if (picture_)
            previous_ = picture_->SelectClip(GdiRect{left + 1, top + 1, right - 1, bottom - 1});
    }
    ~ChartClip()
    {
        if (picture_)
            picture_->SelectClip(previous_);
    }
    ChartClip(const ChartClip&) = delete;
    ChartClip& operator=(const ChartClip&) = delete;

private:
    ChartPicture* picture_;
    std::optional<GdiRect> previous_;
};

} // namespace larkspan
