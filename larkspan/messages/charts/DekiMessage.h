#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The volume of each bar or point of an exchange push; the FX pushes carry none.
template <typename Base>
class DekiMessage : public Base {
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Deki)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(), std::tuple{MessageField<&DekiMessage::Deki_>{"(出来高)", "Deki"}});
    }

protected:
    DekiMessage() = default;
};

} // namespace larkspan
