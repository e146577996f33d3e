#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// An error code and message of the information server.
class ErrorValue final : public Message<ErrorValue, 0x11100> {
    LARK_MESSAGE_PROPERTY(QString, ErrorCode)
    LARK_MESSAGE_PROPERTY(QString, ErrorMessage)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ErrorValue::ErrorCode_>{"(エラーコード)", "ErrorCode"},
                          MessageField<&ErrorValue::ErrorMessage_>{"(エラーメッセージ)", "ErrorMessage"}};
    }
};

} // namespace larkspan
