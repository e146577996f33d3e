/*
 * Gives DailyBarChartParent's virtual destructor its default body, out of line.
 */
#include "larkspan/charts/dailybar/DailyBarChartParent.h"

namespace larkspan {

DailyBarChartParent::~DailyBarChartParent() = default;

} // namespace larkspan
