#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Master record of one SCO product: the four key codes, the name, the short name shown by the SCO order
// book, and the month pairs on offer (12 characters each: first month, then second month).
class ItaSCOShnMaster final : public Message<ItaSCOShnMaster, 0x20322> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, SCOCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QString, SShnMei)
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ItaSCOShnMaster::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&ItaSCOShnMaster::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&ItaSCOShnMaster::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&ItaSCOShnMaster::SCOCD_>{"(ＳＣＯコード)", "SCOCD"},
                          MessageField<&ItaSCOShnMaster::ShnMei_>{"(商品名)", "ShnMei"},
                          MessageField<&ItaSCOShnMaster::SShnMei_>{"(商品略称)", "SShnMei"},
                          MessageField<&ItaSCOShnMaster::Gens_>{"(限月)", "Gens"}};
    }
};

} // namespace larkspan
