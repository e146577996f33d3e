#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the intraday chart family's masters.
class GetDailyShnMaster final : public Message<GetDailyShnMaster, 0x20200> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
