#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <span>

namespace larkspan {

// The intraday and FX intraday charts: subscription, pushes and notices.
// The catalogue joins this table with the other families' tables.
class IntradayChartMessageTable {
public:
    // Ascending by DataType.
    static std::span<const MessageCatalogue::Entry> Entries() noexcept;
};

} // namespace larkspan
