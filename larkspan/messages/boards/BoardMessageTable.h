#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <span>

namespace larkspan {

// The price board and the FX price board: subscription and pushes.
// The catalogue joins this table with the other families' tables.
class BoardMessageTable {
public:
    // Ascending by DataType.
    static std::span<const MessageCatalogue::Entry> Entries() noexcept;
};

} // namespace larkspan
