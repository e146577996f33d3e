#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Head of the data messages keyed by a product without a contract month (the FX families): exchange,
// market and product code. A class on it lists further fields by extending Fields() with std::tuple_cat.
template <typename Derived, int32_t Type>
class ProductKeyMessage : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ProductKeyMessage::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&ProductKeyMessage::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&ProductKeyMessage::ShnCD_>{"(商品コード)", "ShnCD"}};
    }

protected:
    ProductKeyMessage() = default;
};

} // namespace larkspan
