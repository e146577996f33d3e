#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Head of the data messages keyed by one contract: the three product codes and the contract month
// "YYYYMM". The request, reply, acknowledgement and end request of a family are this key alone.
template <typename Derived, int32_t Type>
class ContractKeyMessage : public ProductKeyMessage<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, Gen)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ProductKeyMessage<Derived, Type>::Fields(),
                              std::tuple{MessageField<&ContractKeyMessage::Gen_>{"(限月)", "Gen"}});
    }

protected:
    ContractKeyMessage() = default;
};

} // namespace larkspan
