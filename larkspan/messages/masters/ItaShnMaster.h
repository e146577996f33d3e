#pragma once

#include "larkspan/messages/masters/ShnMasterRecord.h"

namespace larkspan {

// Master record of one product of the order-book family.
class ItaShnMaster final : public ShnMasterRecord<ItaShnMaster, 0x20302> {};

} // namespace larkspan
