/*
 * Declares the intraday master reply as two lists of master records held through shared_ptr.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"

namespace larkspan {

// The intraday chart family's masters, exchange products first, then the FX twin's.
class GetDailyShnMasterReply final : public Message<GetDailyShnMasterReply, 0x20201> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<DailyShnMaster>>, DailyShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxDailyShnMaster>>, FxDailyShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetDailyShnMasterReply;
        // DailyShnMaster elements carry NedanKbn and the contract months in Gens. FxDailyShnMaster
        // elements carry NedanKbn only, so the second list holds no month data.
        return std::tuple{MessageField<&R::DailyShnMasterDatas_>{"(日中足商品マスタ)", "DailyShnMasterDatas"},
                          MessageField<&R::FxDailyShnMasterDatas_>{"(FX日中足商品マスタ)", "FxDailyShnMasterDatas"}};
    }
};

} // namespace larkspan
