#pragma once

#include "larkspan/messages/masters/ShnMasterHead.h"

namespace larkspan {

// Layout of the master records of the exchange chart families (intraday, N-minute candles, contract
// life, daily bars): the product key codes, the name, the price class and the contract months.
template <typename Derived, int32_t Type>
class ChartShnMasterRecord : public ShnMasterHead<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, NedanKbn)
    LARK_MESSAGE_PROPERTY(QStringList, Gens)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ShnMasterHead<Derived, Type>::Fields(),
                              std::tuple{MessageField<&ChartShnMasterRecord::NedanKbn_>{"(値段区分)", "NedanKbn"},
                                         MessageField<&ChartShnMasterRecord::Gens_>{"(限月)", "Gens"}});
    }
};

} // namespace larkspan
