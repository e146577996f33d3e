#pragma once

#include "larkspan/messages/charts/JikanMessage.h"

namespace larkspan {

// The tail of a daily-bar or contract-life push: each bar's slot and its trading date as month × 100 + day.
template <typename Base>
class DatedBarsMessage : public JikanMessage<Base> {
    LARK_MESSAGE_PROPERTY(QList<int16_t>, Hiduke)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(JikanMessage<Base>::Fields(),
                              std::tuple{MessageField<&DatedBarsMessage::Hiduke_>{"(日付)", "Hiduke"}});
    }

protected:
    DatedBarsMessage() = default;
};

} // namespace larkspan
