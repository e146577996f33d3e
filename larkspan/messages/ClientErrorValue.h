#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The text of one client error, the element of ClientErrorNotify.
class ClientErrorValue final : public Message<ClientErrorValue, 0x11111> {
    LARK_MESSAGE_PROPERTY(QString, Value)

public:
    static constexpr auto Fields() { return std::tuple{MessageField<&ClientErrorValue::Value_>{"(内容)", "Value"}}; }
};

} // namespace larkspan
