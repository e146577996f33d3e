#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Head of the product master records: the three product key codes and the product name. The record
// layouts add their price class and contract months after it.
template <typename Derived, int32_t Type>
class ShnMasterHead : public ProductKeyMessage<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ShnMei)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ProductKeyMessage<Derived, Type>::Fields(),
                              std::tuple{MessageField<&ShnMasterHead::ShnMei_>{"(商品名)", "ShnMei"}});
    }

protected:
    ShnMasterHead() = default;
};

} // namespace larkspan
