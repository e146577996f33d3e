#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// A bar chart's request: its key and the number of days or months it asks for.
template <typename Base>
class RangeRequestMessage : public Base {
    LARK_MESSAGE_PROPERTY(uint8_t, Range)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(),
                              std::tuple{MessageField<&RangeRequestMessage::Range_>{"(取得範囲)", "Range"}});
    }

protected:
    RangeRequestMessage() = default;
};

} // namespace larkspan
