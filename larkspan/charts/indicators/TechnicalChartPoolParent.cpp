/*
 * Holds the default destructor of the interface an indicator pool uses to read bars and report
 * extremes.
 */
#include "larkspan/charts/indicators/TechnicalChartPoolParent.h"

namespace larkspan {

TechnicalChartPoolParent::~TechnicalChartPoolParent() = default;

} // namespace larkspan
