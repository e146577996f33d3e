/*
 * Carries the SCO masters as one list of shared ItaSCOShnMaster records under DataType 0x20321,
 * one above its request GetItaSCOShnMaster at 0x20320.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"

namespace larkspan {

// The SCO order-book family's masters.
class GetItaSCOShnMasterReply final : public Message<GetItaSCOShnMasterReply, 0x20321> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<ItaSCOShnMaster>>, ItaSCOShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetItaSCOShnMasterReply;
        // Each element holds one product's key codes, names and 12-character month pairs.
        return std::tuple{MessageField<&R::ItaSCOShnMasterDatas_>{"(ＳＣＯ板情報商品マスタ)", "ItaSCOShnMasterDatas"}};
    }
};

} // namespace larkspan
