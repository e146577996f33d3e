#pragma once

#include "larkspan/messages/ProductKeyMessage.h"

namespace larkspan {

// Master record of one SCO product: the four key codes, the name, the short name shown by the SCO order
// book, and the month pairs on offer (12 characters each: first month, then second month).
class ItaSCOShnMaster final : public ProductKeyMessage<ItaSCOShnMaster, 0x20322> {
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QString, SShnMei)
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ProductKeyMessage::Fields(),
                              std::tuple{MessageField<&ItaSCOShnMaster::SCOCD_>{"(ＳＣＯコード)", "SCOCD"},
                                         MessageField<&ItaSCOShnMaster::ShnMei_>{"(商品名)", "ShnMei"},
                                         MessageField<&ItaSCOShnMaster::SShnMei_>{"(商品略称)", "SShnMei"},
                                         MessageField<&ItaSCOShnMaster::Gens_>{"(限月)", "Gens"}});
    }
};

} // namespace larkspan
