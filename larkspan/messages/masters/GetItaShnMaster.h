#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the order-book family's masters.
class GetItaShnMaster final : public Message<GetItaShnMaster, 0x20300> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
