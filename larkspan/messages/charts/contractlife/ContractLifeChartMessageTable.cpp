/*
 * Builds the contract-life chart table at compile time and returns it as a span. It covers the
 * exchange messages, keyed by contract, and the FX messages, keyed by product. Each family uses
 * six type numbers in a row, from the request at 03 to the clear notice at 08.
 */
#include "larkspan/messages/charts/contractlife/ContractLifeChartMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDayReply.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDayReply.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/OneDayDataExecutedNotify.h"

namespace larkspan {

namespace {

// There are twelve entries: 0x20603 to 0x20608, then 0x21203 to 0x21208. This listing is already
// in the ascending order the header of the family tables promises.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Contract-life and FX contract-life charts: subscription and pushes
    LARK_MESSAGE_ENTRY(GetOneDay),
    LARK_MESSAGE_ENTRY(GetOneDayReply),
    LARK_MESSAGE_ENTRY(OneDayData),
    LARK_MESSAGE_ENTRY(OneDayDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetOneDayRequest),
    LARK_MESSAGE_ENTRY(OneDayDataClearNotify),
    LARK_MESSAGE_ENTRY(GetFxOneDay),
    LARK_MESSAGE_ENTRY(GetFxOneDayReply),
    LARK_MESSAGE_ENTRY(FxOneDayData),
    LARK_MESSAGE_ENTRY(FxOneDayDataExecutedNotify),
    LARK_MESSAGE_ENTRY(EndGetFxOneDayRequest),
    LARK_MESSAGE_ENTRY(FxOneDayDataClearNotify),
});

} // namespace

// This cannot throw, because the span only refers to the static array; nothing is copied or
// allocated on each call.
std::span<const MessageCatalogue::Entry> ContractLifeChartMessageTable::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
