#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Liveness question the client sends every 5000 ms while connected; the body is the DataType alone.
class PingInfo final : public Message<PingInfo, 0x11000> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
