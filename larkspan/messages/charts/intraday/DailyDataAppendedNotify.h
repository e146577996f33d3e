#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's notice that products were added: the body is the DataType alone. On it the
// product choosers close.
class DailyDataAppendedNotify final : public Message<DailyDataAppendedNotify, 0x20209> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
