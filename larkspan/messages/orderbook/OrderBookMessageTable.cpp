/*
 * Lists the order-book messages' catalogue entries, sorts them at compile time with
 * MessageTable::Sorted, and returns them as a span over a static array.
 */
#include "larkspan/messages/orderbook/OrderBookMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/GetItaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/orderbook/ItaDataClearNotify.h"
#include "larkspan/messages/orderbook/ItaDataExecutedNotify.h"

namespace larkspan {

namespace {

// The eight DataTypes run from 0x20303 to 0x20310 and are already written in ascending order.
// 0x20310 is hexadecimal, so it follows 0x20309, and 0x2030A to 0x2030F are unused here.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Order book: subscription, pushes and price-limit range
    LARK_MESSAGE_ENTRY(GetIta),
    LARK_MESSAGE_ENTRY(GetItaReply),
    LARK_MESSAGE_ENTRY(ItaData),
    LARK_MESSAGE_ENTRY(ItaDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetItaRequest),
    LARK_MESSAGE_ENTRY(ItaDataClearNotify),
    LARK_MESSAGE_ENTRY(GetItaNehaba),
    LARK_MESSAGE_ENTRY(GetItaNehabaReply),
});

} // namespace

// The span views kEntries directly and stays valid for the program's life.
std::span<const MessageCatalogue::Entry> OrderBookMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
