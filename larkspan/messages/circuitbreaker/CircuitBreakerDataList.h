#pragma once

#include "larkspan/messages/Message.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerData.h"

namespace larkspan {

// The server's circuit-breaker push: the month states in the server's order. Each element travels as its
// own length-prefixed body and is read within those bytes alone; an element of length 0 is absent (a
// null entry kept in its place), and an element that fails to read fails the whole list.
class CircuitBreakerDataList final : public Message<CircuitBreakerDataList, 0x20806> {
    LARK_MESSAGE_PROPERTY(QList<std::shared_ptr<CircuitBreakerData>>, CircuitBreakerDatas)

public:
    static constexpr auto Fields()
    {
        return std::tuple{
            MessageField<&CircuitBreakerDataList::CircuitBreakerDatas_>{"(CBデータ)", "CircuitBreakerDatas"}};
    }
};

} // namespace larkspan
