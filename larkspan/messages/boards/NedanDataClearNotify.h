#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's clear notice of the price-board family: the body is the DataType alone.
class NedanDataClearNotify final : public Message<NedanDataClearNotify, 0x20408> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
