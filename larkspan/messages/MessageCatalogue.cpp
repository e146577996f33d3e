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

#include <algorithm>
#include <stdexcept>
#include <string>

namespace larkspan {

namespace {

bool Before(const MessageCatalogue::Entry& a, const MessageCatalogue::Entry& b)
{
    return a.dataType < b.dataType;
}

// Joined on first use, so no lookup can run before the table is complete.
const std::vector<MessageCatalogue::Entry>& Joined()
{
    static const std::vector<MessageCatalogue::Entry> entries = MessageCatalogue::Join({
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
    });
    return entries;
}

} // namespace

std::vector<MessageCatalogue::Entry> MessageCatalogue::Join(std::initializer_list<std::span<const Entry>> tables)
{
    std::vector<Entry> entries;
    for (std::span<const Entry> table : tables)
        entries.insert(entries.end(), table.begin(), table.end());
    std::sort(entries.begin(), entries.end(), Before);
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
    const std::vector<Entry>& entries = Joined();
    const auto it = std::lower_bound(entries.begin(), entries.end(), dataType,
                                     [](const Entry& entry, int32_t value) { return entry.dataType < value; });
    return it != entries.end() && it->dataType == dataType ? &*it : nullptr;
}

std::shared_ptr<brindle::StandardData> MessageCatalogue::Create(int32_t dataType)
{
    const Entry* entry = Find(dataType);
    return entry ? entry->create() : nullptr;
}

std::span<const MessageCatalogue::Entry> MessageCatalogue::Entries() noexcept
{
    return Joined();
}

} // namespace larkspan
