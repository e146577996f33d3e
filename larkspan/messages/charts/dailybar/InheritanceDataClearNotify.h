#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The daily-bar clear notice: the body is the DataType alone. It clears nothing; the intraday and
// contract-life notices are what clear the daily-bar charts.
class InheritanceDataClearNotify final : public Message<InheritanceDataClearNotify, 0x20708> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
