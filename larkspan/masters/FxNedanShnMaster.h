#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Master record of one FX price-board product: key codes and name, no price class, no months.
class FxNedanShnMaster final : public Message<FxNedanShnMaster, 0x21002> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&FxNedanShnMaster::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&FxNedanShnMaster::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&FxNedanShnMaster::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&FxNedanShnMaster::ShnMei_>{"(商品名)", "ShnMei"}};
    }
};

} // namespace larkspan
