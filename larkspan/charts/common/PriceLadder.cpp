#include "larkspan/charts/common/PriceLadder.h"

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/foundation/GuiLogic.h"

namespace larkspan {

int64_t PriceLadder::StepOf(int64_t gridUnit, int64_t span) const
{
    for (const int32_t candidate : Steps) {
        if (span < MaxGridLines * gridUnit * candidate)
            return candidate;
    }
    return FallbackStep;
}

QList<int64_t> PriceLadder::Prices(int64_t gridUnit, int64_t low, int64_t high) const
{
    const int64_t stride = gridUnit * StepOf(gridUnit, high - low);
    QList<int64_t> prices;
    if (stride <= 0)
        return prices;
    int64_t price = low >= 0 ? (low + stride - 1) / stride * stride : -(-low / stride * stride);
    for (; price <= high; price += stride)
        prices.append(price);
    return prices;
}

void PriceLadder::Paint(ChartPicture& picture, const Frame& frame, int64_t gridUnit, int64_t low, int64_t high,
                        const std::function<int32_t(int64_t)>& rowOf,
                        const std::function<QString(int64_t)>& textOf) const
{
    GdiRect avoid;
    for (const int64_t price : Prices(gridUnit, low, high)) {
        const int32_t y = rowOf(price);
        if (frame.Top < y && y < frame.Bottom) {
            if (AvoidOverlap)
                avoid = GuiLogic::DrawTextLeftMiddleAvoid(textOf(price), frame.TextLeft, y, picture, avoid);
            else
                GuiLogic::DrawTextLeftMiddle(textOf(price), frame.TextLeft, y, picture);
            picture.Line(frame.LineLeft, y, frame.LineRight, y);
        }
    }
    const QString maxText = textOf(high);
    const QString minText = textOf(low);
    if (maxText == minText)
        return;
    GuiLogic::DrawTextLeftMiddle(maxText, frame.TextLeft, frame.TopRow, picture);
    picture.Line(frame.LineLeft, frame.TopRow, frame.LineRight, frame.TopRow);
    GuiLogic::DrawTextLeftMiddle(minText, frame.TextLeft, frame.BottomRow, picture);
    picture.Line(frame.LineLeft, frame.BottomRow, frame.LineRight, frame.BottomRow);
}

const PriceLadder& PriceLadder::Long()
{
    static const PriceLadder ladder{{1, 5, 10, 50, 100, 500, 1000, 5000}, 10000};
    return ladder;
}

const PriceLadder& PriceLadder::Short()
{
    static const PriceLadder ladder{{1, 5, 10, 50, 100, 500}, 1000};
    return ladder;
}

} // namespace larkspan
