/*
 * Lists the SCO order-book messages' catalogue entries, sorts them at compile time with
 * MessageTable::Sorted, and returns them as a span over a static array.
 */
#include "larkspan/messages/scobook/ScoBookMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/GetItaSCOReply.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/messages/scobook/ItaSCODataClearNotify.h"
#include "larkspan/messages/scobook/ItaSCODataExecutedNotify.h"

namespace larkspan {

namespace {

// The six DataTypes, 0x20323 to 0x20328, are already written in ascending order and start right
// after the master table's SCO record at 0x20322.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // SCO order book: subscription and pushes
    LARK_MESSAGE_ENTRY(GetItaSCO),
    LARK_MESSAGE_ENTRY(GetItaSCOReply),
    LARK_MESSAGE_ENTRY(ItaSCOData),
    LARK_MESSAGE_ENTRY(ItaSCODataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetItaSCORequest),
    LARK_MESSAGE_ENTRY(ItaSCODataClearNotify),
});

} // namespace

// The span views kEntries directly and stays valid for the program's life.
std::span<const MessageCatalogue::Entry> ScoBookMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
