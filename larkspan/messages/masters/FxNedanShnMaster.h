#pragma once

#include "larkspan/messages/masters/ShnMasterHead.h"

namespace larkspan {

// Master record of one FX price-board product: key codes and name, no price class, no months.
class FxNedanShnMaster final : public ShnMasterHead<FxNedanShnMaster, 0x21002> {};

} // namespace larkspan
