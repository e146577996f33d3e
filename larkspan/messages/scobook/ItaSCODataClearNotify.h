#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's clear notice of the SCO order-book family: the body is the DataType alone.
class ItaSCODataClearNotify final : public Message<ItaSCODataClearNotify, 0x20328> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
