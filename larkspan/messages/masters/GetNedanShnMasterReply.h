#pragma once

#include "larkspan/messages/masters/NedanShnMasterLists.h"

namespace larkspan {

// The price-board family's masters, exchange products first, then the FX twin's.
class GetNedanShnMasterReply final : public NedanShnMasterLists<GetNedanShnMasterReply, 0x20401> {};

} // namespace larkspan
