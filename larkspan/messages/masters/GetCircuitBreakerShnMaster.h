#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the circuit-breaker masters.
class GetCircuitBreakerShnMaster final : public Message<GetCircuitBreakerShnMaster, 0x20800> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
