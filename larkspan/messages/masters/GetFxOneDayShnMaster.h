#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the FX contract-life chart family's masters.
class GetFxOneDayShnMaster final : public Message<GetFxOneDayShnMaster, 0x21200> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
