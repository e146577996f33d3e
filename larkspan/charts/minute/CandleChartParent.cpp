/*
 * Defines the parent interface's virtual destructor out of line.
 */
#include "larkspan/charts/minute/CandleChartParent.h"

namespace larkspan {

CandleChartParent::~CandleChartParent() = default;

} // namespace larkspan
