#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The candle family's clear notice: the body is the DataType alone. It clears nothing; the intraday
// notice is what clears the candle charts.
class CandleDataClearNotify final : public Message<CandleDataClearNotify, 0x20508> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
