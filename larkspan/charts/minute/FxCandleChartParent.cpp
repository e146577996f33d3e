/*
 * Gives the abstract owner interface its out-of-line destructor.
 */
#include "larkspan/charts/minute/FxCandleChartParent.h"

namespace larkspan {

FxCandleChartParent::~FxCandleChartParent() = default;

} // namespace larkspan
