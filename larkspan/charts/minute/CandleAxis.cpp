#include "larkspan/charts/minute/CandleAxis.h"

namespace larkspan {

const CandleAxis& CandleAxis::Exchange()
{
    static const CandleAxis axis = [] {
        CandleAxis a;
        a.Ladder = PriceLadder::Long();
        a.Prices = PriceClassTable::Exchange();
        return a;
    }();
    return axis;
}

} // namespace larkspan
