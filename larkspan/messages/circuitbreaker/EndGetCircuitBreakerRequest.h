#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Ends the client's circuit-breaker subscription.
class EndGetCircuitBreakerRequest final : public Message<EndGetCircuitBreakerRequest, 0x20808> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
