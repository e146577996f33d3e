/*
 * Declares the reply in which the server sends the price-board masters again, shaped like
 * GetNedanShnMasterReply. MasterPool's Store for it uses the same StorePair as the first fetch, so
 * a resend replaces both the exchange and the FX collections.
 */
#pragma once

#include "larkspan/masters/NedanShnMaster.h"
#include "larkspan/masters/FxNedanShnMaster.h"
#include "larkspan/messages/Message.h"

namespace larkspan {

// The complete price-board masters the server sends again after their months changed.
class RegetNedanShnMasterReply final : public Message<RegetNedanShnMasterReply, 0x20410> {
    // Each list is complete, not a change set: storing it replaces the family's collection.
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<NedanShnMaster>>, NedanShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxNedanShnMaster>>, FxNedanShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        // Same labels and names as the first-fetch reply, in declared order.
        return std::tuple{MessageField<&RegetNedanShnMasterReply::NedanShnMasterDatas_>{"(値段表商品マスタ)", "NedanShnMasterDatas"},
                          MessageField<&RegetNedanShnMasterReply::FxNedanShnMasterDatas_>{"(FX値段表商品マスタ)", "FxNedanShnMasterDatas"}};
    }
};

} // namespace larkspan
