#pragma once

#include <QString>
#include <cstdint>

namespace larkspan {

class CircuitBreakerShn;

// One contract month of a circuit-breaker product: the month as shown, its breaker state and its cell.
class CircuitBreakerGen {
public:
    // The product that holds the month (not owned).
    CircuitBreakerShn* ShnData = nullptr;
    // The month as shown, "YY/MM".
    QString Gen;
    // The state text; empty while no breaker is in force.
    QString Status;
    // Position in the master's list of months, counting empty entries.
    int32_t GenIndex = 0;
    // Grid column of the month's cell; 0 until the window lays the grid out.
    int32_t CurCol = 0;

    // The product's grid row as decimal text.
    QString CurRow() const;
    QString ToString() const;
};

} // namespace larkspan
