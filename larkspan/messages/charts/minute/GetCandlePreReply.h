#pragma once

#include "larkspan/messages/ContractKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"
#include "larkspan/messages/charts/UnitKeyMessage.h"

namespace larkspan {

// The reply to GetCandlePre: the prices of GetCandleReply, which the client keeps and does not use, and
// the serial index from which the chart's indicators calculate.
class GetCandlePreReply final
    : public PriceArraysMessage<UnitKeyMessage<ContractKeyMessage<GetCandlePreReply, 0x20510>>> {
    LARK_MESSAGE_PROPERTY(int32_t, CalcStartSerialIndex)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(PriceArraysMessage::Fields(),
                              std::tuple{MessageField<&GetCandlePreReply::CalcStartSerialIndex_>{
                                  "(計算を開始するインデックス)", "CalcStartSerialIndex"}});
    }
};

} // namespace larkspan
