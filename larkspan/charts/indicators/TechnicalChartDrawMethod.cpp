/*
 * Turns the points a technical-chart pool hands over into line drawings. Settled segments are
 * painted as polylines on the indicator picture, and the segment to the live point goes on the
 * temporary picture; hooks let subclasses add extras. The last settled point is kept between calls
 * so the next drawing joins on to it, and DrawFrame drops it. For each drawing a table of x
 * positions per time is built, filled lazily from the parent draw method, and emptied when
 * DrawValue leaves.
 */
#include "larkspan/charts/indicators/TechnicalChartDrawMethod.h"

#include "larkspan/charts/common/ChartClip.h"
#include "larkspan/charts/common/ColumnPolyline.h"
#include "larkspan/charts/indicators/TechnicalChartPool.h"
#include "platform/core/NumberedError.h"

#include <QScopeGuard>
#include <algorithm>
#include <climits>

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
    // Every position is converted through the parent draw method, so error 91 is raised before
    // drawing when none was set.
    if (!parent_)
        throw platform::NumberedError(91, platform::NumberedError::GeneralDescription(91),
                                      QStringLiteral("TechnicalChartDrawMethod"));
    height_ = TecPicture.Height();
    adjustMin_ = TecPool.GetAdjustMinNedan();
    // Points of bars past the ends of the time axis are cut at the frame, as the candles are.
    const ChartClip clip(&TecPicture, FrameLeft, FrameTop, TecPicture.Width() - FrameRight, height_ - FrameBottom);
    const ChartClip tempClip(&TecTempPicture, FrameLeft, FrameTop, TecTempPicture.Width() - FrameRight,
                             TecTempPicture.Height() - FrameBottom);
    // m is the live point's index, and values[0] to values[m-1] are settled. With a single value m
    // is 0: nothing settles, and only the temporary segment is drawn, from the previous point, or
    // from the point itself when fresh.
    const size_t m = values.size() - 1;
    const bool fresh = previous_ == nullptr;
    const TechnicalChart& start = fresh ? *values[0] : *previous_;
    KnowTimes(start, *values[m], values.size());
    // The guard empties the table on every exit, throws included, so no cached x outlives the
    // drawing it was worked out for.
    const auto forget = qScopeGuard([this] { xOfTime_.clear(); });
    BeginValues(start, fresh);
    // The current pens are saved here and selected again at the end, so each picture is left with
    // the pen it had.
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
        // The last settled point becomes the next drawing's start, so its polylines join on to
        // these.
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

namespace {

constexpr int64_t Unknown = INT64_MIN;
// Beyond the points' own times, the lagging and leading lines' shifts; longer shifts are worked out each time.
constexpr int64_t ShiftMargin = 128;

} // namespace

void TechnicalChartDrawMethod::KnowTimes(const TechnicalChart& first, const TechnicalChart& last, size_t points)
{
    // With a first time of 1000 and a last of 1010, firstTime_ is 872 and span is 267, covering
    // times 872 to 1138. For 11 points the cap is 556, so the span stays 267. A last time before
    // the first gives a negative span, clamped to 0: the table is empty and every x comes from the
    // parent.
    firstTime_ = int64_t(LineValue(first, 0).first) - ShiftMargin;
    const int64_t span = int64_t(LineValue(last, 0).first) - firstTime_ + ShiftMargin + 1;
    // Times far apart are not worth a table; its size stays a few times the points drawn.
    const int64_t size = std::clamp<int64_t>(span, 0, int64_t(points) * 4 + 4 * ShiftMargin);
    xOfTime_.assign(size_t(size), Unknown);
}

int32_t TechnicalChartDrawMethod::XOf(int32_t time) const
{
    const int64_t slot = int64_t(time) - firstTime_;
    // Times outside the table are asked of the parent on each call and are not cached.
    if (slot < 0 || slot >= int64_t(xOfTime_.size()))
        return parent_->GetXFromJikan(time);
    int64_t& x = xOfTime_[size_t(slot)];
    if (x == Unknown)
        x = parent_->GetXFromJikan(time);
    return int32_t(x);
}

QPoint TechnicalChartDrawMethod::Position(int32_t time, int32_t value) const
{
    const int32_t x = XOf(time) + PlotLeft;
    // The parent converts the value's offset from the adjusted minimum, and the result is shifted
    // by the picture height less PlotBottom.
    return QPoint(x, height_ + parent_->GetYFromNedan(adjustMin_ - value) - PlotBottom);
}

QPoint TechnicalChartDrawMethod::Position(const TechnicalChart& point, int line) const
{
    const auto [time, value] = LineValue(point, line);
    return Position(time, value);
}

// These hooks do nothing here; subclasses override the ones they need.
void TechnicalChartDrawMethod::BeginValues(const TechnicalChart&, bool) {}

void TechnicalChartDrawMethod::SettleValue(const TechnicalChart&) {}

void TechnicalChartDrawMethod::DrawSettled(ChartPicture&) {}

void TechnicalChartDrawMethod::DrawTemp(ChartPicture&, const TechnicalChart&, const TechnicalChart&) {}

} // namespace larkspan
