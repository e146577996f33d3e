/*
 * Builds one catalogue from every family's message table on first use: Join concatenates the
 * entries, sorts them by DataType and rejects duplicates, and Indexed pairs the sorted vector with
 * a DirectIndex from DataType to position. Find, Create and Entries all read that single static
 * catalogue, so entry addresses and positions stay fixed for the process, which is what lets
 * InfoDataParser use an entry's position as a slot.
 */
#include "larkspan/messages/MessageCatalogue.h"

#include "larkspan/messages/ConnectionMessageTable.h"
#include "larkspan/messages/boards/BoardMessageTable.h"
#include "larkspan/messages/charts/contractlife/ContractLifeChartMessageTable.h"
#include "larkspan/messages/charts/dailybar/DailyBarChartMessageTable.h"
#include "larkspan/messages/charts/intraday/IntradayChartMessageTable.h"
#include "larkspan/messages/charts/minute/MinuteChartMessageTable.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerMessageTable.h"
#include "larkspan/messages/masters/MasterMessageTable.h"
#include "larkspan/messages/orderbook/OrderBookMessageTable.h"
#include "larkspan/messages/scobook/ScoBookMessageTable.h"
#include "platform/core/DirectIndex.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace larkspan {

namespace {

bool Before(const MessageCatalogue::Entry& a, const MessageCatalogue::Entry& b)
{
    return a.dataType < b.dataType;
}

struct Catalogue {
    std::vector<MessageCatalogue::Entry> entries;
    platform::DirectIndex<int32_t> index; // DataType to its entry's position
};

// types is filled in the order of entries, so the position the index returns for a DataType is
// that entry's position in the same vector.
Catalogue Indexed(std::vector<MessageCatalogue::Entry> entries)
{
    std::vector<int32_t> types;
    for (const MessageCatalogue::Entry& entry : entries)
        types.push_back(entry.dataType);
    return Catalogue{std::move(entries), platform::DirectIndex<int32_t>(types)};
}

// Joined on first use, so no lookup can run before the table is complete.
const Catalogue& Joined()
{
    // A function-local static is initialized once and thread-safely on the first call; if Join
    // throws, the initialization is tried again on the next call.
    static const Catalogue catalogue = Indexed(MessageCatalogue::Join({
        ConnectionMessageTable::Entries(),
        MasterMessageTable::Entries(),
        BoardMessageTable::Entries(),
        OrderBookMessageTable::Entries(),
        ScoBookMessageTable::Entries(),
        CircuitBreakerMessageTable::Entries(),
        MinuteChartMessageTable::Entries(),
        IntradayChartMessageTable::Entries(),
        ContractLifeChartMessageTable::Entries(),
        DailyBarChartMessageTable::Entries(),
    }));
    return catalogue;
}

} // namespace

std::vector<MessageCatalogue::Entry> MessageCatalogue::Join(std::initializer_list<std::span<const Entry>> tables)
{
    std::vector<Entry> entries;
    for (std::span<const Entry> table : tables)
        entries.insert(entries.end(), table.begin(), table.end());
    std::sort(entries.begin(), entries.end(), Before);
    // After the sort, equal DataTypes sit next to each other, so one adjacent scan finds any
    // duplicate; two tables both listing 0x11100 make the call that builds the catalogue throw a
    // logic_error naming both classes.
    const auto twin = std::adjacent_find(entries.begin(), entries.end(),
                                         [](const Entry& a, const Entry& b) { return a.dataType == b.dataType; });
    if (twin != entries.end()) {
        throw std::logic_error(std::string("message classes ") + twin[0].className + " and " + twin[1].className
                               + " share DataType " + std::to_string(twin[0].dataType));
    }
    return entries;
}

const MessageCatalogue::Entry* MessageCatalogue::Find(int32_t dataType) noexcept
{
    const Catalogue& catalogue = Joined();
    const size_t at = catalogue.index.Find(dataType);
    // None marks a DataType with no entry, which the caller gets as a null pointer.
    return at == platform::DirectIndex<int32_t>::None ? nullptr : &catalogue.entries[at];
}

std::shared_ptr<brindle::StandardData> MessageCatalogue::Create(int32_t dataType)
{
    const Entry* entry = Find(dataType);
    return entry ? entry->create() : nullptr;
}

std::span<const MessageCatalogue::Entry> MessageCatalogue::Entries() noexcept
{
    return Joined().entries;
}

} // namespace larkspan
