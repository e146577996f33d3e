#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The server's answer to the login: Result is true when it accepts it (any byte but 0 reads as false).
class CheckAuthInfoReply final : public Message<CheckAuthInfoReply, 0x20101> {
    LARK_MESSAGE_PROPERTY(bool, Result)

public:
    static constexpr auto Fields() { return std::tuple{MessageField<&CheckAuthInfoReply::Result_>{"(結果)", "Result"}}; }
};

} // namespace larkspan
