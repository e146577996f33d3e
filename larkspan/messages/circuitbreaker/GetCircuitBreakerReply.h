#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's answer to GetCircuitBreaker; the client takes no action on it.
class GetCircuitBreakerReply final : public Message<GetCircuitBreakerReply, 0x20804> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
