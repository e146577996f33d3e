#include "larkspan/charts/common/HourGrid.h"

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/foundation/GuiLogic.h"

namespace larkspan {

void HourGrid::Paint(ChartPicture& picture, const Frame& frame, int32_t days, uint32_t color,
                     const std::function<int32_t(int32_t)>& xOf) const
{
    using PenStyle = ChartPicture::PenStyle;
    const ChartPicture::Pen dotted{color, 1, PenStyle::Dot};
    const ChartPicture::Pen solid{color, 1, PenStyle::Solid};
    const ChartPicture::Pen pen = picture.SelectPen(dotted);
    const int32_t last = days * SlotsPerDay;
    // A caption closer than a space to the last one drawn is left out (its line stays): several days on a
    // narrow axis would otherwise run the hours into one another.
    int32_t gap = 0;
    int32_t textHeight = 0;
    GuiLogic::GetTextExtent(QStringLiteral(" "), picture, gap, textHeight);
    GdiRect shown;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t x = xOf(i);
        int32_t hour = EndHour;
        if (i != last) {
            picture.SelectPen(i > 0 && i % SlotsPerDay == 0 ? solid : dotted);
            hour = i % SlotsPerDay + FirstHour;
        }
        const GdiRect avoid = shown.IsEmpty() ? shown : GdiRect{shown.Left, shown.Top, shown.Right + gap, shown.Bottom};
        const GdiRect drawn = GuiLogic::DrawTextCenteredAvoid(HourText(hour), x, frame.CaptionRow, picture, avoid);
        if (drawn != avoid)
            shown = drawn;
        picture.Line(x, frame.Bottom, x, frame.Top);
    }
    picture.SelectPen(pen);
}

QString HourGrid::HourText(int32_t hour)
{
    return QStringLiteral("%1").arg(hour > 23 ? hour - 24 : hour, 2, 10, QLatin1Char('0'));
}

} // namespace larkspan
