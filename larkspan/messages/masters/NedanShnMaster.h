#pragma once

#include "larkspan/messages/masters/ShnMasterRecord.h"

namespace larkspan {

// Master record of one exchange product of the price-board family.
class NedanShnMaster final : public ShnMasterRecord<NedanShnMaster, 0x20402> {};

} // namespace larkspan
