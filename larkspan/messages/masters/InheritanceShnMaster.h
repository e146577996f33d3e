#pragma once

#include "larkspan/messages/masters/ChartShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the daily-bar chart family.
class InheritanceShnMaster final : public ChartShnMasterRecord<InheritanceShnMaster, 0x20702> {};

} // namespace larkspan
