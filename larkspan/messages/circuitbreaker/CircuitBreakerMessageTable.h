#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <span>

namespace larkspan {

// The circuit breaker: subscription and pushes.
// The catalogue joins this table with the other families' tables.
class CircuitBreakerMessageTable {
public:
    // Ascending by DataType.
    static std::span<const MessageCatalogue::Entry> Entries() noexcept;
};

} // namespace larkspan
