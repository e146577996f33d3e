/*
 * Carries the FX price-board masters as one list of shared records under DataType 0x21001, one
 * above its request GetFxNedanShnMaster at 0x21000.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"

namespace larkspan {

// The FX price-board family's masters.
class GetFxNedanShnMasterReply final : public Message<GetFxNedanShnMasterReply, 0x21001> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxNedanShnMaster>>, FxNedanShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetFxNedanShnMasterReply;
        // NedanShnMasterLists declares this same list as the second field of both price-board
        // replies.
        return std::tuple{MessageField<&R::FxNedanShnMasterDatas_>{"(FX値段表商品マスタ)", "FxNedanShnMasterDatas"}};
    }
};

} // namespace larkspan
