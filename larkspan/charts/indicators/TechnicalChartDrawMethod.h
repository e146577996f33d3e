#pragma once

#include "larkspan/charts/common/ChartPicture.h"
#include "larkspan/charts/indicators/TechnicalChart.h"
#include "larkspan/foundation/ChartDrawMethod.h"

#include <QPoint>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace larkspan {

class TechnicalChartPool;

// Draws an indicator's lines with the candle draw method's conversions: what the pool hands over is added
// to the indicator picture as settled polylines, except the last segment, which ends at the still changing
// live bar and goes to the temporary picture, cleared by the window before each drawing. The drawers of the
// kinds of indicator give their lines, pens and extras.
class TechnicalChartDrawMethod {
public:
    using ParamContext = ChartDrawMethod::ParamContext;

    // Plot offsets from the picture's left and bottom edges (margin plus padding).
    static constexpr int32_t PlotLeft = 50 + 10;
    static constexpr int32_t PlotBottom = 30 + 10;
    // The candle chart's frame: margins left, top, right and bottom.
    static constexpr int32_t FrameLeft = 50;
    static constexpr int32_t FrameTop = 10;
    static constexpr int32_t FrameRight = 50;
    static constexpr int32_t FrameBottom = 30;

    virtual ~TechnicalChartDrawMethod();

    void SetParentChartDrawMethod(ChartDrawMethod* ParentDM) { parent_ = ParentDM; }
    // Reads the colours; a missing key raises 5, a value that is no number 13.
    virtual void SetParamContext(const ParamContext& Context) = 0;
    // Forgets the previous point, so that the next DrawValue starts the lines anew. Draws nothing.
    virtual void DrawFrame(ChartPicture& TecPicture, TechnicalChartPool& TecPool, ChartPicture& TecTempPicture);
    void DrawValue(ChartPicture& TecPicture, TechnicalChartPool& TecPool, ChartPicture& TecTempPicture);

protected:
    virtual int LineCount() const = 0;
    virtual ChartPicture::Pen LinePen(int line) const = 0;
    // Time and value of a line at a point.
    virtual std::pair<int32_t, int32_t> LineValue(const TechnicalChart& point, int line) const = 0;

    // Hooks around the lines: the first point of a drawing (fresh: no previous point), each settled point
    // in order before the polylines, extras after them and after the temporary segments.
    virtual void BeginValues(const TechnicalChart& first, bool fresh);
    virtual void SettleValue(const TechnicalChart& point);
    virtual void DrawSettled(ChartPicture& picture);
    virtual void DrawTemp(ChartPicture& picture, const TechnicalChart& from, const TechnicalChart& to);

    // Picture position of a value at a time, for the drawing under way.
    QPoint Position(int32_t time, int32_t value) const;
    QPoint Position(const TechnicalChart& point, int line) const;

private:
    // Keeps the x of each time from the first to the last point's, and a look-back beyond either end, for the
    // drawing under way: several lines, and the cloud, share the times of their points.
    void KnowTimes(const TechnicalChart& first, const TechnicalChart& last, size_t points);
    int32_t XOf(int32_t time) const;

    ChartDrawMethod* parent_ = nullptr;
    std::shared_ptr<const TechnicalChart> previous_;
    int32_t height_ = 0;
    int32_t adjustMin_ = 0;
    int64_t firstTime_ = 0;
    // The x of time firstTime_ + i, or Unknown until first asked.
    mutable std::vector<int64_t> xOfTime_;
};

} // namespace larkspan
