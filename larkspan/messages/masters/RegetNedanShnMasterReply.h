#pragma once

#include "larkspan/messages/masters/NedanShnMasterLists.h"

namespace larkspan {

// The complete price-board masters the server sends again after their months changed.
class RegetNedanShnMasterReply final : public NedanShnMasterLists<RegetNedanShnMasterReply, 0x20410> {};

} // namespace larkspan
