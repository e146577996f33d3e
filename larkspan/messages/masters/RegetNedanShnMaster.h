#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks the server again for the price-board masters after their months changed.
class RegetNedanShnMaster final : public Message<RegetNedanShnMaster, 0x20409> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
