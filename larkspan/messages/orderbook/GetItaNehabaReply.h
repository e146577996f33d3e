#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The price-limit range of one contract: prices from the base price minus Nehaba to the base price plus
// Nehaba can trade ("0" or empty: no range). Kijunne is the server's own base price, which the order book
// does not use (it measures from the snapshot's Kijunne).
class GetItaNehabaReply final : public ContractKeyMessage<GetItaNehabaReply, 0x20310> {
    LARK_MESSAGE_PROPERTY(QString, Nehaba)
    LARK_MESSAGE_PROPERTY(QString, Kijunne)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ContractKeyMessage::Fields(),
                              std::tuple{MessageField<&GetItaNehabaReply::Nehaba_>{"(値幅)", "Nehaba"},
                                         MessageField<&GetItaNehabaReply::Kijunne_>{"(基準値)", "Kijunne"}});
    }
};

} // namespace larkspan
