/*
 * Carries the order-book masters as one list of shared ItaShnMaster records under DataType
 * 0x20301, one above its request GetItaShnMaster at 0x20300.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/ItaShnMaster.h"

namespace larkspan {

// The order-book family's masters.
class GetItaShnMasterReply final : public Message<GetItaShnMasterReply, 0x20301> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<ItaShnMaster>>, ItaShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetItaShnMasterReply;
        // Each element holds one product's key codes, name and contract months.
        return std::tuple{MessageField<&R::ItaShnMasterDatas_>{"(板情報商品マスタ)", "ItaShnMasterDatas"}};
    }
};

} // namespace larkspan
