/*
 * Builds the price-board family's table of twelve message entries at compile time and returns it
 * as a read-only span. Each type number follows one pattern per family: suffix 03 is the subscribe
 * request, 04 the reply, 05 the push, 06 the acknowledgement, 07 the end request and 08 the clear
 * notice.
 */
#include "larkspan/messages/boards/BoardMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/FxNedanDataClearNotify.h"
#include "larkspan/messages/boards/FxNedanDataExecutedNotify.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetFxNedanReply.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/GetNedanReply.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/boards/NedanDataExecutedNotify.h"

namespace larkspan {

namespace {

// The entries are grouped by family and already run in ascending type order, 0x20403 to 0x20408
// and then 0x21003 to 0x21008, which is the order the header promises.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Price board: subscription and pushes
    LARK_MESSAGE_ENTRY(GetNedan),
    LARK_MESSAGE_ENTRY(GetNedanReply),
    LARK_MESSAGE_ENTRY(NedanData),
    LARK_MESSAGE_ENTRY(NedanDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetNedanRequest),
    LARK_MESSAGE_ENTRY(NedanDataClearNotify),
    // FX price board: subscription and pushes
    LARK_MESSAGE_ENTRY(GetFxNedan),
    LARK_MESSAGE_ENTRY(GetFxNedanReply),
    LARK_MESSAGE_ENTRY(FxNedanData),
    LARK_MESSAGE_ENTRY(FxNedanDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetFxNedanRequest),
    LARK_MESSAGE_ENTRY(FxNedanDataClearNotify),
});

} // namespace

// The span points at a namespace-scope constexpr array, which lives for the whole program, so
// callers may keep it.
std::span<const MessageCatalogue::Entry> BoardMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
