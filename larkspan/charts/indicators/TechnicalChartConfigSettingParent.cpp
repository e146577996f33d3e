/*
 * Gives the settings window's parent interface an out-of-line virtual destructor.
 */
#include "larkspan/charts/indicators/TechnicalChartConfigSettingParent.h"

namespace larkspan {

TechnicalChartConfigSettingParent::~TechnicalChartConfigSettingParent() = default;

} // namespace larkspan
