/*
 * Builds the catalogue entries of the thirteen intraday and FX intraday messages once, at compile
 * time, and hands them out as a span. The LARK_MESSAGE_ENTRY list passes through
 * MessageTable::Sorted a single time. Entries only returns a view of that static result, so every
 * caller shares the same table and no call builds or copies anything.
 */
#include "larkspan/messages/charts/intraday/IntradayChartMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataAppendedNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"

namespace larkspan {

namespace {

// The seven exchange intraday messages are listed first, then the six FX ones. The DataType order
// that Entries promises comes from passing the array through MessageTable::Sorted, not from this
// listing.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Intraday and FX intraday charts: subscription, pushes and notices
    LARK_MESSAGE_ENTRY(GetDaily),
    LARK_MESSAGE_ENTRY(GetDailyReply),
    LARK_MESSAGE_ENTRY(DailyData),
    LARK_MESSAGE_ENTRY(DailyDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetDailyRequest),
    LARK_MESSAGE_ENTRY(DailyDataClearNotify),
    LARK_MESSAGE_ENTRY(DailyDataAppendedNotify),
    LARK_MESSAGE_ENTRY(GetFxDaily),
    LARK_MESSAGE_ENTRY(GetFxDailyReply),
    LARK_MESSAGE_ENTRY(FxDailyData),
    LARK_MESSAGE_ENTRY(FxDailyDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetFxDailyRequest),
    LARK_MESSAGE_ENTRY(FxDailyDataClearNotify),
});

} // namespace

// kEntries has static storage, so the returned span stays valid for the whole program and
// returning it involves no allocation that could throw.
std::span<const MessageCatalogue::Entry> IntradayChartMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
