#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <span>

namespace larkspan {

// N-minute candles, their pre-history and FX candles: subscription and pushes.
// The catalogue joins this table with the other families' tables.
class MinuteChartMessageTable {
public:
    // Ascending by DataType.
    static std::span<const MessageCatalogue::Entry> Entries() noexcept;
};

} // namespace larkspan
