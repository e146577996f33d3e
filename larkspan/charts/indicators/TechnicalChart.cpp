/*
 * Defines the indicator point's virtual destructor out of line.
 */
#include "larkspan/charts/indicators/TechnicalChart.h"

namespace larkspan {

TechnicalChart::~TechnicalChart() = default;

} // namespace larkspan
