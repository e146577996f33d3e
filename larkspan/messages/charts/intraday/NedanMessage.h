#pragma once

#include "larkspan/messages/charts/intraday/NissuuMessage.h"

namespace larkspan {

// The head of an intraday push: key, day count and the price of each point; the window takes as many
// points as this array holds.
template <typename Key>
class NedanMessage : public NissuuMessage<Key> {
    LARK_MESSAGE_PROPERTY(QList<int32_t>, Nedan)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(NissuuMessage<Key>::Fields(),
                              std::tuple{MessageField<&NedanMessage::Nedan_>{"(値段)", "Nedan"}});
    }

protected:
    NedanMessage() = default;
};

} // namespace larkspan
