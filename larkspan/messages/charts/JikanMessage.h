#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The time or slot of each bar or point of a push; the window takes the number of bars from it.
template <typename Base>
class JikanMessage : public Base {
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Jikan)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(), std::tuple{MessageField<&JikanMessage::Jikan_>{"(時間)", "Jikan"}});
    }

protected:
    JikanMessage() = default;
};

} // namespace larkspan
