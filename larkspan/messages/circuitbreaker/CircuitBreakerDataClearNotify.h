#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's circuit-breaker clear notice; the client answers it by fetching the family's masters again.
class CircuitBreakerDataClearNotify final : public Message<CircuitBreakerDataClearNotify, 0x20809> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
