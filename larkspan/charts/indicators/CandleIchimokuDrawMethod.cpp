/*
 * Draws the five Ichimoku lines through the shared draw method and fills the cloud between the two
 * leading spans with vertical strokes. BeginValues clears the strokes and, on a fresh run, anchors
 * the previous spans and the stroke rhythm at the first point. SettleValue adds the strokes of
 * each settled segment and advances the rhythm, and DrawSettled draws them. DrawTemp rebuilds
 * strokes for the live segment only, starting from the same lastKumoX_ without moving it.
 */
#include "larkspan/charts/indicators/CandleIchimokuDrawMethod.h"

#include "larkspan/charts/indicators/CandleIchimoku.h"
#include "larkspan/charts/indicators/TechnicalChartPool.h"

namespace larkspan {

namespace {

// The order indexes both the pen colours and the values LineValue hands back; the five entries
// match LineCount.
enum Line { Tenkan, Kijun, Chiko, Senko1, Senko2 };

} // namespace

void CandleIchimokuDrawMethod::SetParamContext(const ParamContext& Context)
{
    // Colours are stored in the settings as numbers, read as longs and cast to unsigned.
    kijunColor_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"KIJUNCOLOR"));
    tenkanColor_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"TENKANCOLOR"));
    chikoColor_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"CHIKOCOLOR"));
    kumoColor_ = uint32_t(TechnicalChartPool::ReadLong(Context, u"KUMOCOLOR"));
}

ChartPicture::Pen CandleIchimokuDrawMethod::LinePen(int line) const
{
    // Both leading spans use the cloud colour, so the cloud strokes match their edges.
    const uint32_t colors[5] = {tenkanColor_, kijunColor_, chikoColor_, kumoColor_, kumoColor_};
    return {colors[line], 0, ChartPicture::PenStyle::Solid};
}

std::pair<int32_t, int32_t> CandleIchimokuDrawMethod::LineValue(const TechnicalChart& point, int line) const
{
    const auto& p = static_cast<const CandleIchimoku&>(point);
    switch (line) {
    case Tenkan:
        return {p.Time, p.Tenkan};
    case Kijun:
        return {p.Time, p.Kijun};
    // The lagging line is plotted at ChikoTime and both spans at SenkoTime, so they sit shifted
    // from the bar's own time.
    case Chiko:
        return {p.ChikoTime, p.ChikoSpan};
    case Senko1:
        return {p.SenkoTime, p.SenkoSpan1};
    default:
        return {p.SenkoTime, p.SenkoSpan2};
    }
}

CandleIchimokuDrawMethod::Spans CandleIchimokuDrawMethod::SpansOf(const TechnicalChart& point) const
{
    // Both spans share SenkoTime, so the first span's X serves for the pair.
    const QPoint span1 = Position(point, Senko1);
    const QPoint span2 = Position(point, Senko2);
    return {span1.x(), span1.y(), span2.y()};
}

void CandleIchimokuDrawMethod::BeginValues(const TechnicalChart& first, bool fresh)
{
    kumo_.clear();
    // When the run is not fresh, the previous spans and the rhythm carry over, so a continued
    // drawing keeps its strokes in step.
    if (!fresh)
        return;
    prevSenko_ = SpansOf(first);
    lastKumoX_ = prevSenko_.X;
}

void CandleIchimokuDrawMethod::SettleValue(const TechnicalChart& point)
{
    const Spans next = SpansOf(point);
    // The returned count times the step advances lastKumoX_, so the next segment's strokes go on
    // six pixels apart from the last one drawn.
    const int32_t count = TechnicalChartLogic::CalcKumoLines(prevSenko_.X, prevSenko_.Y1, prevSenko_.Y2, next.X,
                                                             next.Y1, next.Y2, lastKumoX_, KumoStep, kumo_,
                                                             MaxKumoLines);
    if (count > 0)
        lastKumoX_ += count * KumoStep;
    // The end of this segment becomes the start of the next.
    prevSenko_ = next;
}

void CandleIchimokuDrawMethod::DrawSettled(ChartPicture& picture)
{
    DrawKumo(picture);
}

void CandleIchimokuDrawMethod::DrawTemp(ChartPicture& picture, const TechnicalChart& from, const TechnicalChart& to)
{
    // Whatever kumo_ held is dropped here, so the settled strokes have to be drawn before this.
    // The returned count is ignored and lastKumoX_ stays, so the live cloud never shifts the
    // settled rhythm.
    kumo_.clear();
    const Spans a = SpansOf(from);
    const Spans b = SpansOf(to);
    TechnicalChartLogic::CalcKumoLines(a.X, a.Y1, a.Y2, b.X, b.Y1, b.Y2, lastKumoX_, KumoStep, kumo_, MaxKumoLines);
    DrawKumo(picture);
}

void CandleIchimokuDrawMethod::DrawKumo(ChartPicture& picture)
{
    // The Senko1 pen carries the cloud colour.
    picture.SelectPen(LinePen(Senko1));
    for (const KumoLine& line : kumo_)
        picture.Line(line.X, line.Y1, line.X, line.Y2);
}

} // namespace larkspan
