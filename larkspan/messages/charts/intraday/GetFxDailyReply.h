#pragma once

#include "larkspan/messages/ProductKeyMessage.h"
#include "larkspan/messages/charts/PriceArraysMessage.h"

namespace larkspan {

// The reply to GetFxDaily: prices and their dates, all kept and none used; its arrival opens the
// window's gate for pushes.
class GetFxDailyReply final : public PriceArraysMessage<ProductKeyMessage<GetFxDailyReply, 0x20904>> {
    LARK_MESSAGE_PROPERTY(QStringList, Hiduke)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(PriceArraysMessage::Fields(),
                              std::tuple{MessageField<&GetFxDailyReply::Hiduke_>{"(日付)", "Hiduke"}});
    }
};

} // namespace larkspan
