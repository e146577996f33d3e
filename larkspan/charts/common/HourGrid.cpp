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
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t x = xOf(i);
        int32_t hour = EndHour;
        if (i != last) {
            picture.SelectPen(i > 0 && i % SlotsPerDay == 0 ? solid : dotted);
            hour = i % SlotsPerDay + FirstHour;
        }
        GuiLogic::DrawTextCentered(HourText(hour), x, frame.CaptionRow, picture);
        picture.Line(x, frame.Bottom, x, frame.Top);
    }
    picture.SelectPen(pen);
}

QString HourGrid::HourText(int32_t hour)
{
    return QStringLiteral("%1").arg(hour > 23 ? hour - 24 : hour, 2, 10, QLatin1Char('0'));
}

} // namespace larkspan
