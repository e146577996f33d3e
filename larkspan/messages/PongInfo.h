#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's answer to PingInfo; the body is the DataType alone.
class PongInfo final : public Message<PongInfo, 0x11001> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
