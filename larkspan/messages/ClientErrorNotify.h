/*
 * A message whose only field is an array of ClientErrorValue messages; the Message template reads,
 * writes and prints it through that one Fields() entry.
 */
#pragma once

#include "larkspan/messages/ClientErrorValue.h"
#include "larkspan/messages/Message.h"

namespace larkspan {

// A list of client errors.
class ClientErrorNotify final : public Message<ClientErrorNotify, 0x11110> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<ClientErrorValue>>, ClientErrorValueDatas)

public:
    static constexpr auto Fields()
    {
        return std::tuple{
            MessageField<&ClientErrorNotify::ClientErrorValueDatas_>{"(クライアントエラー内容)", "ClientErrorValueDatas"}};
    }
};

} // namespace larkspan
