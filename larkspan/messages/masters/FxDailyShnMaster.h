#pragma once

#include "larkspan/messages/masters/FxChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the FX intraday chart family.
class FxDailyShnMaster final : public FxChartShnMasterRecord<FxDailyShnMaster, 0x20902> {};

} // namespace larkspan
