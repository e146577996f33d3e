#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the daily-bar chart family's masters.
class GetInheritanceShnMaster final : public Message<GetInheritanceShnMaster, 0x20700> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
