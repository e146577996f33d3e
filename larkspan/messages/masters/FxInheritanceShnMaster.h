#pragma once

#include "larkspan/messages/masters/FxChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the FX daily-bar chart family.
class FxInheritanceShnMaster final : public FxChartShnMasterRecord<FxInheritanceShnMaster, 0x21302> {};

} // namespace larkspan
