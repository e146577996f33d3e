/*
 * Declares the FX candle masters' own reply as one list of FxCandleShnMaster records held through
 * shared_ptr.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"

namespace larkspan {

// The FX N-minute candle chart family's masters.
class GetFxCandleShnMasterReply final : public Message<GetFxCandleShnMasterReply, 0x21101> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxCandleShnMaster>>, FxCandleShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetFxCandleShnMasterReply;
        // This field has the same label and element type as the second list of
        // GetCandleShnMasterReply, so both replies yield the same FxCandleShnMaster records.
        return std::tuple{MessageField<&R::FxCandleShnMasterDatas_>{"(FXＮ分ローソク足商品マスタ)", "FxCandleShnMasterDatas"}};
    }
};

} // namespace larkspan
