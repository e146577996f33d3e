/*
 * Declares the circuit-breaker master reply as a single list of CircuitBreakerShnMaster records
 * held through shared_ptr.
 */
#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"

namespace larkspan {

// The circuit-breaker masters.
class GetCircuitBreakerShnMasterReply final : public Message<GetCircuitBreakerShnMasterReply, 0x20801> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<CircuitBreakerShnMaster>>, CircuitBreakerShnMasterDatas)

public:
    static constexpr auto Fields()
    {
        using R = GetCircuitBreakerShnMasterReply;
        // As the only field, this list is the whole body after the DataType; unlike the chart
        // replies, it has no FX twin list.
        return std::tuple{MessageField<&R::CircuitBreakerShnMasterDatas_>{"(ＣＢ商品マスタ)", "CircuitBreakerShnMasterDatas"}};
    }
};

} // namespace larkspan
