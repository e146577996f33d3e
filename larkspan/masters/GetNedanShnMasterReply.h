/*
 * Declares the reply that brings the price-board masters as two lists of shared records.
 * MasterPool's Store for this reply hands both lists to StorePair, which builds both collections
 * before assigning either.
 */
#pragma once

#include "larkspan/masters/NedanShnMaster.h"
#include "larkspan/masters/FxNedanShnMaster.h"
#include "larkspan/messages/Message.h"

namespace larkspan {

// The price-board family's masters, exchange products first, then the FX twin's.
class GetNedanShnMasterReply final : public Message<GetNedanShnMasterReply, 0x20401> {
    // The first list fills the price-board family, the second its FX twin.
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<NedanShnMaster>>, NedanShnMasterDatas)
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<FxNedanShnMaster>>, FxNedanShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        // Each entry pairs a label with one property's name, for the two lists in their declared
        // order.
        return std::tuple{MessageField<&GetNedanShnMasterReply::NedanShnMasterDatas_>{"(値段表商品マスタ)", "NedanShnMasterDatas"},
                          MessageField<&GetNedanShnMasterReply::FxNedanShnMasterDatas_>{"(FX値段表商品マスタ)", "FxNedanShnMasterDatas"}};
    }
};

} // namespace larkspan
