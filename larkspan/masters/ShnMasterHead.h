#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Head of the product master records: the three product key codes and the product name. The record
// layouts add their price class and contract months after it.
template <typename Derived, int32_t Type>
class ShnMasterHead : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ShnMasterHead::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&ShnMasterHead::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&ShnMasterHead::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&ShnMasterHead::ShnMei_>{"(商品名)", "ShnMei"}};
    }

protected:
    ShnMasterHead() = default;
};

} // namespace larkspan
