#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Subscribes the whole client to circuit-breaker pushes; the body is the DataType alone.
class GetCircuitBreaker final : public Message<GetCircuitBreaker, 0x20803> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
