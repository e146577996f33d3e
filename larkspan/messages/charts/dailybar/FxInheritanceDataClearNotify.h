#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The FX daily-bar clear notice: the body is the DataType alone. It clears nothing; the FX day
// roll is what clears the FX charts.
class FxInheritanceDataClearNotify final : public Message<FxInheritanceDataClearNotify, 0x21308> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
