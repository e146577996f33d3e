#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// A chart reply: its key and the opening, high, low and closing prices of the days asked for, in that
// order (the pushes carry high, low, opening, closing).
template <typename Base>
class PriceArraysMessage : public Base {
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Yori)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Taka)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Yasu)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Owari)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(),
                              std::tuple{MessageField<&PriceArraysMessage::Yori_>{"(寄付)", "Yori"},
                                         MessageField<&PriceArraysMessage::Taka_>{"(高値)", "Taka"},
                                         MessageField<&PriceArraysMessage::Yasu_>{"(安値)", "Yasu"},
                                         MessageField<&PriceArraysMessage::Owari_>{"(終値)", "Owari"}});
    }

protected:
    PriceArraysMessage() = default;
};

} // namespace larkspan
