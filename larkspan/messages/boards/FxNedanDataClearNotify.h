#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's clear notice of the FX price-board family: the body is the DataType alone.
class FxNedanDataClearNotify final : public Message<FxNedanDataClearNotify, 0x21008> {
public:
    static constexpr auto Fields() { return std::tuple<>{}; }
};

} // namespace larkspan
