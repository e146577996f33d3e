#include "larkspan/charts/indicators/TechnicalChartDrawMethod.h"

#include "larkspan/charts/common/ChartClip.h"
#include "larkspan/charts/common/ColumnPolyline.h"
#include "larkspan/charts/indicators/TechnicalChartPool.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

TechnicalChartDrawMethod::~TechnicalChartDrawMethod() = default;

void TechnicalChartDrawMethod::DrawFrame(ChartPicture&, TechnicalChartPool&, ChartPicture&)
{
    previous_.reset();
}

void TechnicalChartDrawMethod::DrawValue(ChartPicture& TecPicture, TechnicalChartPool& TecPool,
                                         ChartPicture& TecTempPicture)
{
    const TechnicalChartPool::Points values = TecPool.GetLastAppendValues();
    if (values.empty())
        return;
    if (!parent_)
        throw platform::NumberedError(91, platform::NumberedError::GeneralDescription(91),
                                      QStringLiteral("TechnicalChartDrawMethod"));
    height_ = TecPicture.Height();
    adjustMin_ = TecPool.GetAdjustMinNedan();
    // Points of bars past the ends of the time axis are cut at the frame, as the candles are.
    const ChartClip clip(&TecPicture, FrameLeft, FrameTop, TecPicture.Width() - FrameRight, height_ - FrameBottom);
    const ChartClip tempClip(&TecTempPicture, FrameLeft, FrameTop, TecTempPicture.Width() - FrameRight,
                             TecTempPicture.Height() - FrameBottom);
    const size_t m = values.size() - 1;
    const bool fresh = previous_ == nullptr;
    const TechnicalChart& start = fresh ? *values[0] : *previous_;
    BeginValues(start, fresh);
    const ChartPicture::Pen picturePen = TecPicture.CurrentPen();
    const ChartPicture::Pen tempPen = TecTempPicture.CurrentPen();
    if (m > 0) {
        for (size_t j = 0; j < m; ++j)
            SettleValue(*values[j]);
        for (int line = 0; line < LineCount(); ++line) {
            TecPicture.SelectPen(LinePen(line));
            // More bars than pixel columns paint each column once.
            ColumnPolyline polyline(TecPicture, Position(start, line));
            for (size_t j = 0; j < m; ++j)
                polyline.LineTo(Position(*values[j], line));
            polyline.Finish();
        }
        DrawSettled(TecPicture);
        previous_ = values[m - 1];
    }
    const TechnicalChart& settled = m > 0 ? *values[m - 1] : start;
    for (int line = 0; line < LineCount(); ++line) {
        TecTempPicture.SelectPen(LinePen(line));
        const QPoint from = Position(settled, line);
        const QPoint to = Position(*values[m], line);
        TecTempPicture.Line(from.x(), from.y(), to.x(), to.y());
    }
    DrawTemp(TecTempPicture, settled, *values[m]);
    TecPicture.SelectPen(picturePen);
    TecTempPicture.SelectPen(tempPen);
}

QPoint TechnicalChartDrawMethod::Position(int32_t time, int32_t value) const
{
    return QPoint(parent_->GetXFromJikan(time) + PlotLeft,
                  height_ + parent_->GetYFromNedan(adjustMin_ - value) - PlotBottom);
}

QPoint TechnicalChartDrawMethod::Position(const TechnicalChart& point, int line) const
{
    const auto [time, value] = LineValue(point, line);
    return Position(time, value);
}

void TechnicalChartDrawMethod::BeginValues(const TechnicalChart&, bool) {}

void TechnicalChartDrawMethod::SettleValue(const TechnicalChart&) {}

void TechnicalChartDrawMethod::DrawSettled(ChartPicture&) {}

void TechnicalChartDrawMethod::DrawTemp(ChartPicture&, const TechnicalChart&, const TechnicalChart&) {}

} // namespace larkspan
