#pragma once

#include "larkspan/messages/Message.h"

namespace larkspan {

// Layout of the master records of the exchange chart families (intraday, N-minute candles, contract
// life, daily bars): the product key codes, the name, the price class and the contract months.
template <typename Derived, int32_t Type>
class ChartShnMasterRecord : public Message<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, ToriCD)
    LARK_MESSAGE_PROPERTY(QString, ShiCD)
    LARK_MESSAGE_PROPERTY(QString, ShnCD)
    LARK_MESSAGE_PROPERTY(QString, ShnMei)
    LARK_MESSAGE_PROPERTY(QString, NedanKbn)
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple{MessageField<&ChartShnMasterRecord::ToriCD_>{"(取引所コード)", "ToriCD"},
                          MessageField<&ChartShnMasterRecord::ShiCD_>{"(市場コード)", "ShiCD"},
                          MessageField<&ChartShnMasterRecord::ShnCD_>{"(商品コード)", "ShnCD"},
                          MessageField<&ChartShnMasterRecord::ShnMei_>{"(商品名)", "ShnMei"},
                          MessageField<&ChartShnMasterRecord::NedanKbn_>{"(値段区分)", "NedanKbn"},
                          MessageField<&ChartShnMasterRecord::Gens_>{"(限月)", "Gens"}};
    }
};

} // namespace larkspan
