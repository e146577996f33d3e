#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the FX price-board family's masters.
class GetFxNedanShnMaster final : public Message<GetFxNedanShnMaster, 0x21000> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
