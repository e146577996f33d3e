/*
 * Picks the price grid's step from the ladder's list, widens the stride so captions fit, and
 * paints a line and text at each multiple of it, then the range's two ends.
 */
#include "larkspan/charts/common/PriceLadder.h"

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/foundation/GuiLogic.h"

#include <algorithm>

namespace larkspan {

int64_t PriceLadder::StepOf(int64_t gridUnit, int64_t span) const
{
    for (const int32_t candidate : Steps) {
        // With gridUnit 10, span 1200 and 20 grid lines, step 1 allows 200 and step 5 allows 1000,
        // both too few, while step 10 allows 2000, so the grid falls every 100.
        if (span < MaxGridLines * gridUnit * candidate)
            return candidate;
    }
    return FallbackStep;
}

namespace {

QList<int64_t> Multiples(int64_t stride, int64_t low, int64_t high)
{
    QList<int64_t> prices;
    if (stride <= 0)
        return prices;
    // Rounds low up to a multiple of stride; for negatives truncating division already rounds up,
    // so low −250 with stride 100 starts at −200.
    int64_t price = low >= 0 ? (low + stride - 1) / stride * stride : -(-low / stride * stride);
    for (; price <= high; price += stride)
        prices.append(price);
    return prices;
}

} // namespace

QList<int64_t> PriceLadder::Prices(int64_t gridUnit, int64_t low, int64_t high) const
{
    return Multiples(gridUnit * StepOf(gridUnit, high - low), low, high);
}

int64_t PriceLadder::StrideOf(int64_t gridUnit, int64_t low, int64_t high, int64_t rows, int64_t textHeight) const
{
    const int64_t span = high - low;
    const int64_t stride = gridUnit * StepOf(gridUnit, span);
    // A step from the list always satisfies span < MaxGridLines × stride, so only the fallback is
    // widened below.
    if (stride <= 0 || span < MaxGridLines * stride)
        return stride;
    // Rows stride × rows / span pixels apart; a ladder without height keeps one row of grid at most.
    const int64_t height = std::max<int64_t>(rows, 1);
    const int64_t apart = std::max<int64_t>(textHeight, 1);
    if (stride * height >= apart * span)
        return stride;
    // Ceiling division gives the smallest multiple: stride 10000, 300 rows, text height 15 and
    // span 1,000,000 give 15,000,000 / 3,000,000 = 5, so rows lie 50000 apart, 15 pixels each.
    const int64_t times = (apart * span + stride * height - 1) / (stride * height);
    return stride * times;
}

void PriceLadder::Paint(ChartPicture& picture, const Frame& frame, int64_t gridUnit, int64_t low, int64_t high,
                        const std::function<int32_t(int64_t)>& rowOf,
                        const std::function<QString(int64_t)>& textOf) const
{
    int32_t textWidth = 0;
    int32_t textHeight = 0;
    GuiLogic::GetTextExtent(QStringLiteral("0"), picture, textWidth, textHeight);
    // The distance between the ends' rows serves as the ladder's height.
    const int64_t stride = StrideOf(gridUnit, low, high, int64_t(frame.BottomRow) - frame.TopRow, textHeight);
    const QString maxText = textOf(high);
    const QString minText = textOf(low);
    // When both ends read the same, neither end is drawn and nearEnd never skips a grid caption.
    const bool ends = maxText != minText;
    // Texts of one height centred on their rows overlap when the rows lie closer than that height.
    const auto nearEnd = [&](int32_t y) {
        return ClearOfEnds && ends && (y - frame.TopRow < textHeight || frame.BottomRow - y < textHeight);
    };
    GdiRect avoid;
    for (const int64_t price : Multiples(stride, low, high)) {
        const int32_t y = rowOf(price);
        if (frame.Top < y && y < frame.Bottom) {
            if (!nearEnd(y) && AvoidOverlap)
                avoid = GuiLogic::DrawTextLeftMiddleAvoid(textOf(price), frame.TextLeft, y, picture, avoid);
            else if (!nearEnd(y))
                GuiLogic::DrawTextLeftMiddle(textOf(price), frame.TextLeft, y, picture);
            picture.Line(frame.LineLeft, y, frame.LineRight, y);
        }
    }
    if (!ends)
        return;
    // The ends are drawn last, so their texts and lines lie over any grid row drawn at the same
    // place.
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
