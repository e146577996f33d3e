#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The FX contract-life clear notice: the body is the DataType alone. It clears nothing; the FX
// day roll is what clears the FX charts.
class FxOneDayDataClearNotify final : public Message<FxOneDayDataClearNotify, 0x21208> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
