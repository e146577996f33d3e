#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The FX candle family's clear notice: the body is the DataType alone. It clears nothing; the FX day
// roll is what clears the FX candle charts.
class FxCandleDataClearNotify final : public Message<FxCandleDataClearNotify, 0x21108> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
