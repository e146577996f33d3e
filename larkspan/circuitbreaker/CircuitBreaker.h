#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// A product's breaker state as one record: its codes, the state and its time, the name and the grid row. The
// notice window keeps its states in the pool's months and makes none of these.
class CircuitBreaker {
public:
    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString Status;
    QString UpdateTime;
    QString ShnMei;
    int32_t CurRow = 0;

    QString ToString() const;
};

} // namespace larkspan
