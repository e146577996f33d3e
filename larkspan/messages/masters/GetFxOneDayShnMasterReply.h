/*
 * Carries the FX contract-life masters as one list of shared records under DataType 0x21201, one
 * above its request GetFxOneDayShnMaster at 0x21200.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"

namespace larkspan {

// The FX contract-life chart family's masters.
class GetFxOneDayShnMasterReply final : public Message<GetFxOneDayShnMasterReply, 0x21201> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxOneDayShnMaster>>, FxOneDayShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetFxOneDayShnMasterReply;
        // GetOneDayShnMasterReply carries this same record list after its exchange list.
        return std::tuple{MessageField<&R::FxOneDayShnMasterDatas_>{"(FX日足（一代足）商品マスタ)", "FxOneDayShnMasterDatas"}};
    }
};

} // namespace larkspan
