/*
 * Builds the daily-bar chart table at compile time for the exchange and FX families and returns it
 * as a span over static storage. Within each family the type numbers run request 03, reply 04,
 * push 05, acknowledgement 06, end request 07 and clear notice 08.
 */
#include "larkspan/messages/charts/dailybar/DailyBarChartMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataClearNotify.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritanceReply.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritanceReply.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataClearNotify.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataExecutedNotify.h"

namespace larkspan {

namespace {

// The entries run 0x20703 to 0x20708, then 0x21303 to 0x21308. Each of the twelve included message
// types appears exactly once, and the listing is already in ascending type order.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Daily-bar and FX daily-bar charts: subscription and pushes
    LARK_MESSAGE_ENTRY(GetInheritance),
    LARK_MESSAGE_ENTRY(GetInheritanceReply),
    LARK_MESSAGE_ENTRY(InheritanceData),
    LARK_MESSAGE_ENTRY(InheritanceDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetInheritanceRequest),
    LARK_MESSAGE_ENTRY(InheritanceDataClearNotify),
    LARK_MESSAGE_ENTRY(GetFxInheritance),
    LARK_MESSAGE_ENTRY(GetFxInheritanceReply),
    LARK_MESSAGE_ENTRY(FxInheritanceData),
    LARK_MESSAGE_ENTRY(FxInheritanceDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetFxInheritanceRequest),
    LARK_MESSAGE_ENTRY(FxInheritanceDataClearNotify),
});

} // namespace

// The array has internal linkage in the unnamed namespace, so this function is the only way other
// files can reach it.
std::span<const MessageCatalogue::Entry> DailyBarChartMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
