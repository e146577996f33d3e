/*
 * Defines the parent interface's virtual destructor out of line.
 */
#include "larkspan/charts/intraday/FxDailyChartParent.h"

namespace larkspan {

FxDailyChartParent::~FxDailyChartParent() = default;

} // namespace larkspan
