#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The contract-life clear notice: the body is the DataType alone. On it the contract-life and
// daily-bar charts request their bars afresh.
class OneDayDataClearNotify final : public Message<OneDayDataClearNotify, 0x20608> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
