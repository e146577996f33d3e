#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The login: customer and authentication code as the host gave them. Its field names are spelled
// "custCD" and "authCD" in ToString and GetPropertyNames, while the properties are CustCD and AuthCD.
class CheckAuthInfo final : public Message<CheckAuthInfo, 0x20100> {
    LARK_MESSAGE_PROPERTY(QString, CustCD)
    LARK_MESSAGE_PROPERTY(QString, AuthCD)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&CheckAuthInfo::CustCD_>{"(委託者コード)", "custCD"},
                          MessageField<&CheckAuthInfo::AuthCD_>{"(認証コード)", "authCD"}};
    }
};

} // namespace larkspan
