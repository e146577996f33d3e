#pragma once

#include "larkspan/foundation/TempLine.h"
#include "larkspan/foundation/Value.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

// A chart picture: a drawing surface with its size in pixels, its device context and a clear operation.
// The chart canvas defines it; the draw methods receive it from their window.
class ChartPicture;
class ValuePool;

// How a chart kind draws its store and converts between pixels and times or prices. The interface's own
// operations do nothing and answer 0 or no point.
class ChartDrawMethod {
public:
    using ParamContext = platform::KeyedCollection<QString>;  // keyed by upper-case names, any case matches
    using TempLines = QList<std::shared_ptr<TempLine>>;

    virtual ~ChartDrawMethod();

    // Takes over the window's drawing parameters.
    virtual void SetParamContext(const ParamContext& Context);
    // Pointer position for the read-out, in picture pixels; (0, 0) when it is off or outside.
    virtual void SetMousePosition(int32_t X, int32_t Y);
    // Scales: pixels per time, price and volume unit; 0 where the range is empty.
    virtual void RecalcBase(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture);
    virtual void DrawFrame(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture);
    // Draws what GetLastAppendValues delivers; clears TempPicture when nothing is new.
    virtual void DrawValue(ChartPicture& Picture, ValuePool& Pool, ChartPicture* TempPicture);
    // The pen lines onto Picture and their mask onto PictureMask; CurrentTempLine may be null.
    virtual void DrawUserLine(ChartPicture& Picture, ChartPicture& PictureMask, ValuePool& Pool,
                              const TempLine* CurrentTempLine, const TempLines& UserLines,
                              ChartPicture* TempPicture);
    // The price at row Y above the lower bound of the drawn range; 0 without a price scale.
    virtual int32_t GetNedanFromY(ChartPicture& Picture, int32_t Y);
    // The time-axis value at column X; 0 without a time scale.
    virtual int32_t GetJikanFromX(ChartPicture& Picture, int32_t X);
    virtual int32_t GetXFromJikan(int32_t ValueTime);
    // A price difference in pixels (signed).
    virtual int32_t GetYFromNedan(int32_t ValueNedan);
    virtual int32_t GetYFromDeki(int32_t ValueDeki);
    // The point under the read-out found by the last drawing, or null.
    virtual std::shared_ptr<Value> GetLineValue();
};

} // namespace larkspan
