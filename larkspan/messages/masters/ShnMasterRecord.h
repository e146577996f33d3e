#pragma once

#include "larkspan/messages/masters/ShnMasterHead.h"

namespace larkspan {

// Layout of the master records of the order-book, price-board and circuit-breaker families: the product
// key codes, the name and the contract months.
template <typename Derived, int32_t Type>
class ShnMasterRecord : public ShnMasterHead<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ShnMasterHead<Derived, Type>::Fields(),
                              std::tuple{MessageField<&ShnMasterRecord::Gens_>{"(限月)", "Gens"}});
    }
};

} // namespace larkspan
