/*
 * Builds the catalogue entries of the seventeen N-minute, pre-history and FX candle messages once,
 * at compile time, and exposes them as a span. The array passes through MessageTable::Sorted a
 * single time. Entries returns a view of that static result, so callers share one table and
 * nothing is allocated or copied per call.
 */
#include "larkspan/messages/charts/minute/MinuteChartMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandleDataClearNotify.h"
#include "larkspan/messages/charts/minute/CandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/CandlePreDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/EndGetCandlePreRequest.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/FxCandleDataClearNotify.h"
#include "larkspan/messages/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandleReply.h"

namespace larkspan {

namespace {

// As written, the exchange candle codes run from 0x20503 to 0x20508 and pre-history from 0x20509
// to 0x20513, then FX from 0x21103 to 0x21108, so the listing is already ascending in hex.
// Entries' order is still taken from MessageTable::Sorted rather than from this listing.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // N-minute candles, pre-history and FX candles: subscription and pushes
    LARK_MESSAGE_ENTRY(GetCandle),
    LARK_MESSAGE_ENTRY(GetCandleReply),
    LARK_MESSAGE_ENTRY(CandleData),
    LARK_MESSAGE_ENTRY(CandleDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetCandleRequest),
    LARK_MESSAGE_ENTRY(CandleDataClearNotify),
    LARK_MESSAGE_ENTRY(GetCandlePre),
    LARK_MESSAGE_ENTRY(GetCandlePreReply),
    LARK_MESSAGE_ENTRY(CandlePreData),
    LARK_MESSAGE_ENTRY(CandlePreDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetCandlePreRequest),
    LARK_MESSAGE_ENTRY(GetFxCandle),
    LARK_MESSAGE_ENTRY(GetFxCandleReply),
    LARK_MESSAGE_ENTRY(FxCandleData),
    LARK_MESSAGE_ENTRY(FxCandleDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetFxCandleRequest),
    LARK_MESSAGE_ENTRY(FxCandleDataClearNotify),
});

} // namespace

// Returns the static kEntries, so the span never dangles and holds exactly the seventeen entries
// above.
std::span<const MessageCatalogue::Entry> MinuteChartMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
