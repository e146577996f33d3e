#pragma once

#include "larkspan/charts/indicators/TechnicalChartDrawMethod.h"

namespace larkspan {

// The two averages as lines of one pixel, the first in Color1 before the second in Color2.
class CandleMovingAverageDrawMethod : public TechnicalChartDrawMethod {
public:
    // COLOR1 and COLOR2.
    void SetParamContext(const ParamContext& Context) override;

protected:
    int LineCount() const override { return 2; }
    ChartPicture::Pen LinePen(int line) const override;
    std::pair<int32_t, int32_t> LineValue(const TechnicalChart& point, int line) const override;

private:
    uint32_t color1_ = 0;
    uint32_t color2_ = 0;
};

} // namespace larkspan
