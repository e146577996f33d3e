#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the masters of all thirteen families; sent once after a successful login.
class GetAllMaster final : public Message<GetAllMaster, 0x20102> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
