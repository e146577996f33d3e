#pragma once

#include "larkspan/messages/masters/ShnMasterHead.h"

namespace larkspan {

// Layout of the master records of the FX chart families: the product key codes, the name and the price
// class. FX products have no contract month, so nothing of it travels.
template <typename Derived, int32_t Type>
class FxChartShnMasterRecord : public ShnMasterHead<Derived, Type> {
    LARK_MESSAGE_PROPERTY(QString, NedanKbn)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ShnMasterHead<Derived, Type>::Fields(),
                              std::tuple{MessageField<&FxChartShnMasterRecord::NedanKbn_>{"(値段区分)", "NedanKbn"}});
    }
};

} // namespace larkspan
