#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// The SCO key, the whole body of the SCO book's request, reply, acknowledgement and end request: the
// three product codes, the SCO code and the month pair Gen (12 characters: first month, second month).
template <typename Derived, int32_t Type>
class ItaSCOKeyMessage : public ProductKeyMessage<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, Gen)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ProductKeyMessage<Derived, Type>::Fields(),
                              std::tuple{MessageField<&ItaSCOKeyMessage::SCOCD_>{"(ＳＣＯコード)", "SCOCD"},
                                         MessageField<&ItaSCOKeyMessage::Gen_>{"(限月)", "Gen"}});
    }

protected:
    ItaSCOKeyMessage() = default;
};

} // namespace larkspan
