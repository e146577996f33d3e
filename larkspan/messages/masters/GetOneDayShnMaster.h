#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the contract-life chart family's masters.
class GetOneDayShnMaster final : public Message<GetOneDayShnMaster, 0x20600> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
