/*
 * Builds the catalogue entries of the seven circuit-breaker messages, DataTypes 0x20803 through
 * 0x20809, into one compile-time array and exposes it as a span. Entries returns a view of that
 * static array, so nothing is built per call.
 */
#include "larkspan/messages/circuitbreaker/CircuitBreakerMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerData.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataExecutedNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreakerReply.h"

namespace larkspan {

namespace {

// CircuitBreakerData is listed beside CircuitBreakerDataList, whose elements it forms, so it has a
// catalogue entry of its own.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Circuit breaker: subscription and pushes
    LARK_MESSAGE_ENTRY(GetCircuitBreaker),
    LARK_MESSAGE_ENTRY(GetCircuitBreakerReply),
    LARK_MESSAGE_ENTRY(CircuitBreakerData),
    LARK_MESSAGE_ENTRY(CircuitBreakerDataList),
    LARK_MESSAGE_ENTRY(CircuitBreakerDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetCircuitBreakerRequest),
    LARK_MESSAGE_ENTRY(CircuitBreakerDataClearNotify),
});

} // namespace

std::span<const MessageCatalogue::Entry> CircuitBreakerMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
