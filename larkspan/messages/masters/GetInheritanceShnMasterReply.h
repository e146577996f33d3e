/*
 * Carries two lists of shared master records under DataType 0x20701, one above its request
 * GetInheritanceShnMaster at 0x20700. The second list holds the same FxInheritanceShnMaster
 * records that GetFxInheritanceShnMasterReply (0x21301) sends on their own.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"

namespace larkspan {

// The daily-bar chart family's masters, exchange products first, then the FX twin's.
class GetInheritanceShnMasterReply final : public Message<GetInheritanceShnMasterReply, 0x20701> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<InheritanceShnMaster>>, InheritanceShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxInheritanceShnMaster>>, FxInheritanceShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetInheritanceShnMasterReply;
        // The tuple puts the exchange field first and the FX field second, the order the class
        // comment gives.
        return std::tuple{MessageField<&R::InheritanceShnMasterDatas_>{"(日足（引継足）商品マスタ)", "InheritanceShnMasterDatas"},
                          MessageField<&R::FxInheritanceShnMasterDatas_>{"(FX日足（引継足）商品マスタ)", "FxInheritanceShnMasterDatas"}};
    }
};

} // namespace larkspan
