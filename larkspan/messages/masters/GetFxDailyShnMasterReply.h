/*
 * Carries the FX intraday masters as one list of shared records under DataType 0x20901, one above
 * its request GetFxDailyShnMaster at 0x20900.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"

namespace larkspan {

// The FX intraday chart family's masters.
class GetFxDailyShnMasterReply final : public Message<GetFxDailyShnMasterReply, 0x20901> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxDailyShnMaster>>, FxDailyShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetFxDailyShnMasterReply;
        // This list is the sole field; the first string is its label, the second its name.
        return std::tuple{MessageField<&R::FxDailyShnMasterDatas_>{"(FX日中足商品マスタ)", "FxDailyShnMasterDatas"}};
    }
};

} // namespace larkspan
