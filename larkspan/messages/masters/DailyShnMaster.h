#pragma once

#include "larkspan/messages/masters/ChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the intraday chart family.
class DailyShnMaster final : public ChartShnMasterRecord<DailyShnMaster, 0x20202> {};

} // namespace larkspan
