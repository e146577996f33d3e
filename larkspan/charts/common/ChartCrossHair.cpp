/*
 * Draws the cross-hair's two lines on the picture and, when given, its mask, each in its own pen,
 * then puts back the pens selected before.
 */
#include "larkspan/charts/common/ChartCrossHair.h"

#include "larkspan/charts/common/ChartPicture.h"

namespace larkspan {

void ChartCrossHair::Draw(ChartPicture& picture, ChartPicture* mask, int32_t x, int32_t y, int32_t left,
                          int32_t top, int32_t right, int32_t bottom)
{
    const auto pen = picture.SelectPen({Color, 1, ChartPicture::PenStyle::Solid});
    const auto maskPen = mask ? mask->SelectPen({MaskColor, 1, ChartPicture::PenStyle::Solid}) : ChartPicture::Pen{};
    // A null mask is skipped here, and only a selected mask pen is restored afterwards; the
    // default pen made for a null mask is never used.
    for (ChartPicture* target : {&picture, mask}) {
        if (!target)
            continue;
        target->Line(x, top, x, bottom);
        target->Line(left, y, right, y);
    }
    if (mask)
        mask->SelectPen(maskPen);
    picture.SelectPen(pen);
}

} // namespace larkspan
