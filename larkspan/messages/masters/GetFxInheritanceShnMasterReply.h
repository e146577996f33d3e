/*
 * Carries the FX daily-bar masters as one list of shared records under DataType 0x21301, one above
 * its request GetFxInheritanceShnMaster at 0x21300.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"

namespace larkspan {

// The FX daily-bar chart family's masters.
class GetFxInheritanceShnMasterReply final : public Message<GetFxInheritanceShnMasterReply, 0x21301> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxInheritanceShnMaster>>, FxInheritanceShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetFxInheritanceShnMasterReply;
        // The same record list also travels in GetInheritanceShnMasterReply, after that reply's
        // exchange list.
        return std::tuple{MessageField<&R::FxInheritanceShnMasterDatas_>{"(FX日足（引継足）商品マスタ)", "FxInheritanceShnMasterDatas"}};
    }
};

} // namespace larkspan
