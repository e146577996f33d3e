#pragma once

#include "larkspan/messages/masters/ChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the contract-life chart family.
class OneDayShnMaster final : public ChartShnMasterRecord<OneDayShnMaster, 0x20602> {};

} // namespace larkspan
