/*
 * Declares the reply carrying the candle masters as two lists of master records, each element held
 * through a shared_ptr, one list per product kind.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"

namespace larkspan {

// The N-minute candle chart family's masters, exchange products first, then the FX twin's.
class GetCandleShnMasterReply final : public Message<GetCandleShnMasterReply, 0x20501> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<CandleShnMaster>>, CandleShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxCandleShnMaster>>, FxCandleShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetCandleShnMasterReply;
        // The exchange list comes before the FX list. Its CandleShnMaster elements carry NedanKbn
        // and Gens, while FxCandleShnMaster elements carry NedanKbn only.
        return std::tuple{MessageField<&R::CandleShnMasterDatas_>{"(Ｎ分ローソク足商品マスタ)", "CandleShnMasterDatas"},
                          MessageField<&R::FxCandleShnMasterDatas_>{"(FXＮ分ローソク足商品マスタ)", "FxCandleShnMasterDatas"}};
    }
};

} // namespace larkspan
