#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Layout of the master records of the FX chart families: the product key codes, the name and the price
// class. FX products have no contract month, so nothing of it travels.
template <typename Derived, int32_t Type>
class FxChartShnMasterRecord : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QString, NedanKbn)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&FxChartShnMasterRecord::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&FxChartShnMasterRecord::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&FxChartShnMasterRecord::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&FxChartShnMasterRecord::ShnMei_>{"(商品名)", "ShnMei"},
                          MessageField<&FxChartShnMasterRecord::NedanKbn_>{"(値段区分)", "NedanKbn"}};
    }
};

} // namespace larkspan
