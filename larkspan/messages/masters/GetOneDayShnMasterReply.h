/*
 * Carries two lists of shared master records under DataType 0x20601, one above its request
 * GetOneDayShnMaster at 0x20600. The second list holds the same FxOneDayShnMaster records that
 * GetFxOneDayShnMasterReply (0x21201) sends on their own.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"

namespace larkspan {

// The contract-life chart family's masters, exchange products first, then the FX twin's.
class GetOneDayShnMasterReply final : public Message<GetOneDayShnMasterReply, 0x20601> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<OneDayShnMaster>>, OneDayShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxOneDayShnMaster>>, FxOneDayShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetOneDayShnMasterReply;
        // The tuple puts the exchange field first and the FX field second, the order the class
        // comment gives.
        return std::tuple{MessageField<&R::OneDayShnMasterDatas_>{"(日足（一代足）商品マスタ)", "OneDayShnMasterDatas"},
                          MessageField<&R::FxOneDayShnMasterDatas_>{"(FX日足（一代足）商品マスタ)", "FxOneDayShnMasterDatas"}};
    }
};

} // namespace larkspan
