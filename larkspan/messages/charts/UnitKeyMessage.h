#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// A chart subscription's key: the product key (ContractKeyMessage or ProductKeyMessage) and the bar
// length or unit of the chart. The acknowledgements and end requests of the bar charts are this alone.
template <typename Key>
class UnitKeyMessage : public Key {
    LARK_MESSAGE_PROPERTY(int32_t, Unit)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Key::Fields(), std::tuple{MessageField<&UnitKeyMessage::Unit_>{"(単位)", "Unit"}});
    }

protected:
    UnitKeyMessage() = default;
};

} // namespace larkspan
