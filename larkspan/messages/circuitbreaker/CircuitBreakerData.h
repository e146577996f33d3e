#pragma once

#include "larkspan/messages/ContractKeyMessage.h"

namespace larkspan {

// The breaker state of one contract month: an element of CircuitBreakerDataList. Status is empty when
// no breaker is in force.
class CircuitBreakerData final : public ContractKeyMessage<CircuitBreakerData, 0x20805> {
    LARK_MESSAGE_PROPERTY(QString, Status)

public:
    static constexpr auto Fields()
    {
        return std::tuple_cat(ContractKeyMessage::Fields(),
                              std::tuple{MessageField<&CircuitBreakerData::Status_>{"(ステータス)", "Status"}});
    }
};

} // namespace larkspan
