#pragma once

#include "larkspan/messages/MessageCatalogue.h"

#include <span>

namespace larkspan {

// The masters: the whole download at once and each family's request, reply and record.
// The catalogue joins this table with the other families' tables.
class MasterMessageTable {
public:
    // Ascending by DataType.
    static std::span<const MessageCatalogue::Entry> Entries() noexcept;
};

} // namespace larkspan
