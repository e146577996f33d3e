#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's intraday clear notice: the body is the DataType alone. On it every exchange chart
// requests its data afresh.
class DailyDataClearNotify final : public Message<DailyDataClearNotify, 0x20208> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
