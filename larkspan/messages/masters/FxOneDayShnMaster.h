#pragma once

#include "larkspan/messages/masters/FxChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the FX contract-life chart family.
class FxOneDayShnMaster final : public FxChartShnMasterRecord<FxOneDayShnMaster, 0x21202> {};

} // namespace larkspan
