#include "larkspan/charts/minute/CandleAxis.h"

namespace larkspan {

const CandleAxis& CandleAxis::Exchange()
{
    static const CandleAxis axis = [] {
        CandleAxis a;
        a.Steps = {1, 5, 10, 50, 100, 500, 1000, 5000};
        a.FallbackStep = 10000;
        a.Prices = PriceClassTable::Exchange();
        return a;
    }();
    return axis;
}

} // namespace larkspan
