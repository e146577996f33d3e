#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the FX daily-bar chart family's masters.
class GetFxInheritanceShnMaster final : public Message<GetFxInheritanceShnMaster, 0x21300> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
