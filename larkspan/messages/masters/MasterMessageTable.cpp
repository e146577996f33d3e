/*
 * Builds the compile-time list of catalogue entries for the master messages: the all-masters
 * request and reply, and for each chart, book and board family its request, its reply and the
 * record that reply carries, plus the price-board re-request pair. The entries are written in
 * groups by family and passed to MessageTable::Sorted. Entries then exposes the sorted result as a
 * span over a static array. Each class named in an entry is declared by one of the includes above,
 * so a new message needs both its include and its entry.
 */
#include "larkspan/messages/masters/MasterMessageTable.h"

#include "larkspan/messages/MessageTable.h"
#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMaster.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMaster.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxCandleShnMaster.h"
#include "larkspan/messages/masters/GetFxCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetFxDailyShnMaster.h"
#include "larkspan/messages/masters/GetFxDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetFxInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetFxNedanShnMaster.h"
#include "larkspan/messages/masters/GetFxNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetFxOneDayShnMaster.h"
#include "larkspan/messages/masters/GetFxOneDayShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMaster.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMaster.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMaster.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMaster.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMaster.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"

namespace larkspan {

namespace {

// The 43 entries are listed by family, not by DataType. Sorted reorders them so the span meets the
// header's ascending rule, which means a new message can go into its family's group. Example for
// the price board: 0x20400, 0x20401 and 0x20402 come first, then the re-request pair 0x20409 and
// 0x20410. These are hexadecimal, so 0x20410 sorts after 0x20409. Because the variable is
// constexpr, the sort runs at compile time. The order-book table's 0x20303 to 0x20310 fall between
// this table's 0x20302 and 0x20320, so the family tables' DataType ranges interleave and each
// table is ascending only within itself.
constexpr auto kEntries = MessageTable::Sorted(std::array{
    // Every master at once
    LARK_MESSAGE_ENTRY(GetAllMaster),
    LARK_MESSAGE_ENTRY(GetAllMasterReply),
    // Intraday chart
    LARK_MESSAGE_ENTRY(GetDailyShnMaster),
    LARK_MESSAGE_ENTRY(GetDailyShnMasterReply),
    LARK_MESSAGE_ENTRY(DailyShnMaster),
    // Order book
    LARK_MESSAGE_ENTRY(GetItaShnMaster),
    LARK_MESSAGE_ENTRY(GetItaShnMasterReply),
    LARK_MESSAGE_ENTRY(ItaShnMaster),
    // SCO order book
    LARK_MESSAGE_ENTRY(GetItaSCOShnMaster),
    LARK_MESSAGE_ENTRY(GetItaSCOShnMasterReply),
    LARK_MESSAGE_ENTRY(ItaSCOShnMaster),
    // Price board
    LARK_MESSAGE_ENTRY(GetNedanShnMaster),
    LARK_MESSAGE_ENTRY(GetNedanShnMasterReply),
    LARK_MESSAGE_ENTRY(NedanShnMaster),
    LARK_MESSAGE_ENTRY(RegetNedanShnMaster),
    LARK_MESSAGE_ENTRY(RegetNedanShnMasterReply),
    // N-minute candles
    LARK_MESSAGE_ENTRY(GetCandleShnMaster),
    LARK_MESSAGE_ENTRY(GetCandleShnMasterReply),
    LARK_MESSAGE_ENTRY(CandleShnMaster),
    // Contract-life chart
    LARK_MESSAGE_ENTRY(GetOneDayShnMaster),
    LARK_MESSAGE_ENTRY(GetOneDayShnMasterReply),
    LARK_MESSAGE_ENTRY(OneDayShnMaster),
    // Daily-bar chart
    LARK_MESSAGE_ENTRY(GetInheritanceShnMaster),
    LARK_MESSAGE_ENTRY(GetInheritanceShnMasterReply),
    LARK_MESSAGE_ENTRY(InheritanceShnMaster),
    // Circuit breaker
    LARK_MESSAGE_ENTRY(GetCircuitBreakerShnMaster),
    LARK_MESSAGE_ENTRY(GetCircuitBreakerShnMasterReply),
    LARK_MESSAGE_ENTRY(CircuitBreakerShnMaster),
    // FX intraday chart
    LARK_MESSAGE_ENTRY(GetFxDailyShnMaster),
    LARK_MESSAGE_ENTRY(GetFxDailyShnMasterReply),
    LARK_MESSAGE_ENTRY(FxDailyShnMaster),
    // FX price board
    LARK_MESSAGE_ENTRY(GetFxNedanShnMaster),
    LARK_MESSAGE_ENTRY(GetFxNedanShnMasterReply),
    LARK_MESSAGE_ENTRY(FxNedanShnMaster),
    // FX N-minute candles
    LARK_MESSAGE_ENTRY(GetFxCandleShnMaster),
    LARK_MESSAGE_ENTRY(GetFxCandleShnMasterReply),
    LARK_MESSAGE_ENTRY(FxCandleShnMaster),
    // FX contract-life chart
    LARK_MESSAGE_ENTRY(GetFxOneDayShnMaster),
    LARK_MESSAGE_ENTRY(GetFxOneDayShnMasterReply),
    LARK_MESSAGE_ENTRY(FxOneDayShnMaster),
    // FX daily-bar chart
    LARK_MESSAGE_ENTRY(GetFxInheritanceShnMaster),
    LARK_MESSAGE_ENTRY(GetFxInheritanceShnMasterReply),
    LARK_MESSAGE_ENTRY(FxInheritanceShnMaster),
});

} // namespace

// Returns a view, not a copy. The span points at kEntries, which has static storage, so it stays
// valid for the whole run and gives callers no ownership.
std::span<const MessageCatalogue::Entry> MasterMessageTable::Entries() noexcept
{
    // The std::array converts to the span implicitly and covers all 43 entries; this conversion
    // cannot throw, which keeps the noexcept.
    return kEntries;
}

} // namespace larkspan
