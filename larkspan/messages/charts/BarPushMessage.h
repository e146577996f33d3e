#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// The head of a bar push: the range of the subscription it answers and the high, low, opening and closing
// price of each bar. The arrays are parallel; the layers above add the bars' volumes, times and dates.
template <typename Base>
class BarPushMessage : public Base {
    LARK_MESSAGE_PROPERTY(uint8_t, Range)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, HighNedan)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, LowNedan)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, StartNedan)
    LARK_MESSAGE_PROPERTY(QList<int32_t>, EndNedan)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(),
                              std::tuple{MessageField<&BarPushMessage::Range_>{"(範囲)", "Range"},
                                         MessageField<&BarPushMessage::HighNedan_>{"(高値)", "HighNedan"},
                                         MessageField<&BarPushMessage::LowNedan_>{"(安値)", "LowNedan"},
                                         MessageField<&BarPushMessage::StartNedan_>{"(始値)", "StartNedan"},
                                         MessageField<&BarPushMessage::EndNedan_>{"(終値)", "EndNedan"}});
    }

protected:
    BarPushMessage() = default;
};

} // namespace larkspan
