#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the price-board family's masters.
class GetNedanShnMaster final : public Message<GetNedanShnMaster, 0x20400> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
