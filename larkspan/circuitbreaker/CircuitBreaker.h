#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

// A breaker state of one product as a record of its own. The window keeps its states in the pool's months;
// this record is kept for whoever wants one product's state in one piece.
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
