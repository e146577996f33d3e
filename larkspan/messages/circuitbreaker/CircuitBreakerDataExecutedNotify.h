#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The circuit-breaker family's data-applied acknowledgement; the client never sends one.
class CircuitBreakerDataExecutedNotify final : public Message<CircuitBreakerDataExecutedNotify, 0x20807> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
