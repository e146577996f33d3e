#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's clear notice of the order-book family: the body is the DataType alone.
class ItaDataClearNotify final : public Message<ItaDataClearNotify, 0x20308> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
