#pragma once

#include "larkspan/messages/charts/BarPushMessage.h"
#include "larkspan/messages/charts/DekiMessage.h"
#include "larkspan/messages/charts/JikanMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// A push of exchange candles, shown or pre-history: key, bar length, range, the four prices, volume, time
// and the serial index that one sequence runs through both kinds of candles.
template <typename Key>
class CandleBarsMessage : public JikanMessage<DekiMessage<BarPushMessage<UnitKeyMessage<Key>>>> {
    using Base = JikanMessage<DekiMessage<BarPushMessage<UnitKeyMessage<Key>>>>;
    LARK_MESSAGE_PROPERTY(QList<int32_t>, SerialIndex)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(Base::Fields(),
                              std::tuple{MessageField<&CandleBarsMessage::SerialIndex_>{"(連番)", "SerialIndex"}});
    }

protected:
    CandleBarsMessage() = default;
};

} // namespace larkspan
