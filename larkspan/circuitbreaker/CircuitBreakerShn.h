#pragma once

#include "larkspan/circuitbreaker/CircuitBreakerGen.h"
#include "platform/core/KeyedCollection.h"

#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

// One circuit-breaker product: its name, its grid row and its months in master order, keyed by the raw
// month "YYYYMM".
class CircuitBreakerShn {
public:
    using Months = platform::KeyedCollection<std::unique_ptr<CircuitBreakerGen>>;

    QString ShnMei;
    // Grid row of the product; 0 until the window lays the grid out.
    int32_t CurRow = 0;
    Months GenDatas;

    // Makes this product the month's holder and adds it under key; a key already there raises the
    // duplicate-key error and adds nothing.
    void AddGenData(std::unique_ptr<CircuitBreakerGen> GenData, const QString& key);
    QString ToString() const;
};

} // namespace larkspan
