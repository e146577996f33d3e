/*
 * Holds the default destructor of the interface an exchange intraday chart uses to reach its
 * owner.
 */
#include "larkspan/charts/intraday/DailyChartParent.h"

namespace larkspan {

DailyChartParent::~DailyChartParent() = default;

} // namespace larkspan
