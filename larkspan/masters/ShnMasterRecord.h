#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Layout of the master records of the order-book, price-board and circuit-breaker families: the product
// key codes, the name and the contract months.
template <typename Derived, int32_t Type>
class ShnMasterRecord : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ShnMasterRecord::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&ShnMasterRecord::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&ShnMasterRecord::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&ShnMasterRecord::ShnMei_>{"(商品名)", "ShnMei"},
                          MessageField<&ShnMasterRecord::Gens_>{"(限月)", "Gens"}};
    }
};

} // namespace larkspan
