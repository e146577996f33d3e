#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Asks for the SCO order-book family's masters.
class GetItaSCOShnMaster final : public Message<GetItaSCOShnMaster, 0x20320> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
