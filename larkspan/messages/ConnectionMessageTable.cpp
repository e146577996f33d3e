/*
 * Lists the connection message classes in one table and hands it to the catalogue as a span, which
 * Join merges with the other families' tables and sorts again.
 */
#include "larkspan/messages/ConnectionMessageTable.h"

#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/ClientErrorNotify.h"
#include "larkspan/messages/ClientErrorValue.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"

namespace larkspan {

namespace {

// A namespace-scope constexpr array has static storage, so the span Entries() returns stays valid
// for the whole run of the program.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    LARK_MESSAGE_ENTRY(PingInfo),
    LARK_MESSAGE_ENTRY(PongInfo),
    LARK_MESSAGE_ENTRY(ErrorValue),
    LARK_MESSAGE_ENTRY(ClientErrorNotify),
    LARK_MESSAGE_ENTRY(ClientErrorValue),
    LARK_MESSAGE_ENTRY(CheckAuthInfo),
    LARK_MESSAGE_ENTRY(CheckAuthInfoReply),
});

} // namespace

std::span<const MessageCatalogue::Entry> ConnectionMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
