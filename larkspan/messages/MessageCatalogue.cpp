#include "larkspan/messages/MessageCatalogue.h"

#include "larkspan/boards/EndGetFxNedanRequest.h"
#include "larkspan/boards/EndGetNedanRequest.h"
#include "larkspan/boards/FxNedanData.h"
#include "larkspan/boards/FxNedanDataClearNotify.h"
#include "larkspan/boards/FxNedanDataExecutedNotify.h"
#include "larkspan/boards/GetFxNedan.h"
#include "larkspan/boards/GetFxNedanReply.h"
#include "larkspan/boards/GetNedan.h"
#include "larkspan/boards/GetNedanReply.h"
#include "larkspan/boards/NedanData.h"
#include "larkspan/boards/NedanDataClearNotify.h"
#include "larkspan/boards/NedanDataExecutedNotify.h"
#include "larkspan/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/charts/contractlife/FxOneDayData.h"
#include "larkspan/charts/contractlife/FxOneDayDataClearNotify.h"
#include "larkspan/charts/contractlife/FxOneDayDataExecutedNotify.h"
#include "larkspan/charts/contractlife/GetFxOneDay.h"
#include "larkspan/charts/contractlife/GetFxOneDayReply.h"
#include "larkspan/charts/contractlife/GetOneDay.h"
#include "larkspan/charts/contractlife/GetOneDayReply.h"
#include "larkspan/charts/contractlife/OneDayData.h"
#include "larkspan/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/charts/contractlife/OneDayDataExecutedNotify.h"
#include "larkspan/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/charts/dailybar/FxInheritanceData.h"
#include "larkspan/charts/dailybar/FxInheritanceDataClearNotify.h"
#include "larkspan/charts/dailybar/FxInheritanceDataExecutedNotify.h"
#include "larkspan/charts/dailybar/GetFxInheritance.h"
#include "larkspan/charts/dailybar/GetFxInheritanceReply.h"
#include "larkspan/charts/dailybar/GetInheritance.h"
#include "larkspan/charts/dailybar/GetInheritanceReply.h"
#include "larkspan/charts/dailybar/InheritanceData.h"
#include "larkspan/charts/dailybar/InheritanceDataClearNotify.h"
#include "larkspan/charts/dailybar/InheritanceDataExecutedNotify.h"
#include "larkspan/charts/intraday/DailyData.h"
#include "larkspan/charts/intraday/DailyDataAppendedNotify.h"
#include "larkspan/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/charts/intraday/FxDailyData.h"
#include "larkspan/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/charts/intraday/GetDaily.h"
#include "larkspan/charts/intraday/GetDailyReply.h"
#include "larkspan/charts/intraday/GetFxDaily.h"
#include "larkspan/charts/intraday/GetFxDailyReply.h"
#include "larkspan/charts/minute/CandleData.h"
#include "larkspan/charts/minute/CandleDataClearNotify.h"
#include "larkspan/charts/minute/CandleDataExecutedNotify.h"
#include "larkspan/charts/minute/CandlePreData.h"
#include "larkspan/charts/minute/CandlePreDataExecutedNotify.h"
#include "larkspan/charts/minute/EndGetCandlePreRequest.h"
#include "larkspan/charts/minute/EndGetCandleRequest.h"
#include "larkspan/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/charts/minute/FxCandleData.h"
#include "larkspan/charts/minute/FxCandleDataClearNotify.h"
#include "larkspan/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/charts/minute/GetCandle.h"
#include "larkspan/charts/minute/GetCandlePre.h"
#include "larkspan/charts/minute/GetCandlePreReply.h"
#include "larkspan/charts/minute/GetCandleReply.h"
#include "larkspan/charts/minute/GetFxCandle.h"
#include "larkspan/charts/minute/GetFxCandleReply.h"
#include "larkspan/circuitbreaker/CircuitBreakerData.h"
#include "larkspan/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/circuitbreaker/CircuitBreakerDataExecutedNotify.h"
#include "larkspan/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/circuitbreaker/GetCircuitBreakerReply.h"
#include "larkspan/masters/CandleShnMaster.h"
#include "larkspan/masters/CircuitBreakerShnMaster.h"
#include "larkspan/masters/DailyShnMaster.h"
#include "larkspan/masters/FxCandleShnMaster.h"
#include "larkspan/masters/FxDailyShnMaster.h"
#include "larkspan/masters/FxInheritanceShnMaster.h"
#include "larkspan/masters/FxNedanShnMaster.h"
#include "larkspan/masters/FxOneDayShnMaster.h"
#include "larkspan/masters/GetAllMaster.h"
#include "larkspan/masters/GetAllMasterReply.h"
#include "larkspan/masters/GetCandleShnMaster.h"
#include "larkspan/masters/GetCandleShnMasterReply.h"
#include "larkspan/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/masters/GetDailyShnMaster.h"
#include "larkspan/masters/GetDailyShnMasterReply.h"
#include "larkspan/masters/GetFxCandleShnMaster.h"
#include "larkspan/masters/GetFxCandleShnMasterReply.h"
#include "larkspan/masters/GetFxDailyShnMaster.h"
#include "larkspan/masters/GetFxDailyShnMasterReply.h"
#include "larkspan/masters/GetFxInheritanceShnMaster.h"
#include "larkspan/masters/GetFxInheritanceShnMasterReply.h"
#include "larkspan/masters/GetFxNedanShnMaster.h"
#include "larkspan/masters/GetFxNedanShnMasterReply.h"
#include "larkspan/masters/GetFxOneDayShnMaster.h"
#include "larkspan/masters/GetFxOneDayShnMasterReply.h"
#include "larkspan/masters/GetInheritanceShnMaster.h"
#include "larkspan/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/masters/GetItaSCOShnMaster.h"
#include "larkspan/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/masters/GetItaShnMaster.h"
#include "larkspan/masters/GetItaShnMasterReply.h"
#include "larkspan/masters/GetNedanShnMaster.h"
#include "larkspan/masters/GetNedanShnMasterReply.h"
#include "larkspan/masters/GetOneDayShnMaster.h"
#include "larkspan/masters/GetOneDayShnMasterReply.h"
#include "larkspan/masters/InheritanceShnMaster.h"
#include "larkspan/masters/ItaSCOShnMaster.h"
#include "larkspan/masters/ItaShnMaster.h"
#include "larkspan/masters/NedanShnMaster.h"
#include "larkspan/masters/OneDayShnMaster.h"
#include "larkspan/masters/RegetNedanShnMaster.h"
#include "larkspan/masters/RegetNedanShnMasterReply.h"
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/ClientErrorNotify.h"
#include "larkspan/messages/ClientErrorValue.h"
#include "larkspan/messages/ErrorValue.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"
#include "larkspan/orderbook/EndGetItaRequest.h"
#include "larkspan/orderbook/GetIta.h"
#include "larkspan/orderbook/GetItaNehaba.h"
#include "larkspan/orderbook/GetItaNehabaReply.h"
#include "larkspan/orderbook/GetItaReply.h"
#include "larkspan/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaDataClearNotify.h"
#include "larkspan/orderbook/ItaDataExecutedNotify.h"
#include "larkspan/scobook/EndGetItaSCORequest.h"
#include "larkspan/scobook/GetItaSCO.h"
#include "larkspan/scobook/GetItaSCOReply.h"
#include "larkspan/scobook/ItaSCOData.h"
#include "larkspan/scobook/ItaSCODataClearNotify.h"
#include "larkspan/scobook/ItaSCODataExecutedNotify.h"

#include <algorithm>
#include <array>

namespace larkspan {

namespace {

template <typename T>
std::shared_ptr<brindle::StandardData> Make()
{
    return std::make_shared<T>();
}

// One line per class: the class's own DataType constant is its key.
#define LARK_CATALOGUE_ENTRY(Class) MessageCatalogue::Entry{Class::kDataType, &Make<Class>, #Class}

constexpr std::array kUnsorted{
    // Connection
    LARK_CATALOGUE_ENTRY(PingInfo),
    LARK_CATALOGUE_ENTRY(PongInfo),
    LARK_CATALOGUE_ENTRY(ErrorValue),
    LARK_CATALOGUE_ENTRY(ClientErrorNotify),
    LARK_CATALOGUE_ENTRY(ClientErrorValue),
    LARK_CATALOGUE_ENTRY(CheckAuthInfo),
    LARK_CATALOGUE_ENTRY(CheckAuthInfoReply),
    LARK_CATALOGUE_ENTRY(GetAllMaster),
    LARK_CATALOGUE_ENTRY(GetAllMasterReply),
    // Intraday chart
    LARK_CATALOGUE_ENTRY(GetDailyShnMaster),
    LARK_CATALOGUE_ENTRY(GetDailyShnMasterReply),
    LARK_CATALOGUE_ENTRY(DailyShnMaster),
    // Order book
    LARK_CATALOGUE_ENTRY(GetItaShnMaster),
    LARK_CATALOGUE_ENTRY(GetItaShnMasterReply),
    LARK_CATALOGUE_ENTRY(ItaShnMaster),
    // SCO order book
    LARK_CATALOGUE_ENTRY(GetItaSCOShnMaster),
    LARK_CATALOGUE_ENTRY(GetItaSCOShnMasterReply),
    LARK_CATALOGUE_ENTRY(ItaSCOShnMaster),
    // Price board
    LARK_CATALOGUE_ENTRY(GetNedanShnMaster),
    LARK_CATALOGUE_ENTRY(GetNedanShnMasterReply),
    LARK_CATALOGUE_ENTRY(NedanShnMaster),
    LARK_CATALOGUE_ENTRY(RegetNedanShnMaster),
    LARK_CATALOGUE_ENTRY(RegetNedanShnMasterReply),
    // N-minute candles
    LARK_CATALOGUE_ENTRY(GetCandleShnMaster),
    LARK_CATALOGUE_ENTRY(GetCandleShnMasterReply),
    LARK_CATALOGUE_ENTRY(CandleShnMaster),
    // Contract-life chart
    LARK_CATALOGUE_ENTRY(GetOneDayShnMaster),
    LARK_CATALOGUE_ENTRY(GetOneDayShnMasterReply),
    LARK_CATALOGUE_ENTRY(OneDayShnMaster),
    // Daily-bar chart
    LARK_CATALOGUE_ENTRY(GetInheritanceShnMaster),
    LARK_CATALOGUE_ENTRY(GetInheritanceShnMasterReply),
    LARK_CATALOGUE_ENTRY(InheritanceShnMaster),
    // Circuit breaker
    LARK_CATALOGUE_ENTRY(GetCircuitBreakerShnMaster),
    LARK_CATALOGUE_ENTRY(GetCircuitBreakerShnMasterReply),
    LARK_CATALOGUE_ENTRY(CircuitBreakerShnMaster),
    // FX intraday chart
    LARK_CATALOGUE_ENTRY(GetFxDailyShnMaster),
    LARK_CATALOGUE_ENTRY(GetFxDailyShnMasterReply),
    LARK_CATALOGUE_ENTRY(FxDailyShnMaster),
    // FX price board
    LARK_CATALOGUE_ENTRY(GetFxNedanShnMaster),
    LARK_CATALOGUE_ENTRY(GetFxNedanShnMasterReply),
    LARK_CATALOGUE_ENTRY(FxNedanShnMaster),
    // FX N-minute candles
    LARK_CATALOGUE_ENTRY(GetFxCandleShnMaster),
    LARK_CATALOGUE_ENTRY(GetFxCandleShnMasterReply),
    LARK_CATALOGUE_ENTRY(FxCandleShnMaster),
    // FX contract-life chart
    LARK_CATALOGUE_ENTRY(GetFxOneDayShnMaster),
    LARK_CATALOGUE_ENTRY(GetFxOneDayShnMasterReply),
    LARK_CATALOGUE_ENTRY(FxOneDayShnMaster),
    // FX daily-bar chart
    LARK_CATALOGUE_ENTRY(GetFxInheritanceShnMaster),
    LARK_CATALOGUE_ENTRY(GetFxInheritanceShnMasterReply),
    LARK_CATALOGUE_ENTRY(FxInheritanceShnMaster),
    // Price board: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetNedan),
    LARK_CATALOGUE_ENTRY(GetNedanReply),
    LARK_CATALOGUE_ENTRY(NedanData),
    LARK_CATALOGUE_ENTRY(NedanDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetNedanRequest),
    LARK_CATALOGUE_ENTRY(NedanDataClearNotify),
    // FX price board: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetFxNedan),
    LARK_CATALOGUE_ENTRY(GetFxNedanReply),
    LARK_CATALOGUE_ENTRY(FxNedanData),
    LARK_CATALOGUE_ENTRY(FxNedanDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetFxNedanRequest),
    LARK_CATALOGUE_ENTRY(FxNedanDataClearNotify),
    // Order book: subscription, pushes and price-limit range
    LARK_CATALOGUE_ENTRY(GetIta),
    LARK_CATALOGUE_ENTRY(GetItaReply),
    LARK_CATALOGUE_ENTRY(ItaData),
    LARK_CATALOGUE_ENTRY(ItaDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetItaRequest),
    LARK_CATALOGUE_ENTRY(ItaDataClearNotify),
    LARK_CATALOGUE_ENTRY(GetItaNehaba),
    LARK_CATALOGUE_ENTRY(GetItaNehabaReply),
    // SCO order book: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetItaSCO),
    LARK_CATALOGUE_ENTRY(GetItaSCOReply),
    LARK_CATALOGUE_ENTRY(ItaSCOData),
    LARK_CATALOGUE_ENTRY(ItaSCODataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetItaSCORequest),
    LARK_CATALOGUE_ENTRY(ItaSCODataClearNotify),
    // Circuit breaker: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetCircuitBreaker),
    LARK_CATALOGUE_ENTRY(GetCircuitBreakerReply),
    LARK_CATALOGUE_ENTRY(CircuitBreakerData),
    LARK_CATALOGUE_ENTRY(CircuitBreakerDataList),
    LARK_CATALOGUE_ENTRY(CircuitBreakerDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetCircuitBreakerRequest),
    LARK_CATALOGUE_ENTRY(CircuitBreakerDataClearNotify),
    // N-minute candles, pre-history and FX candles: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetCandle),
    LARK_CATALOGUE_ENTRY(GetCandleReply),
    LARK_CATALOGUE_ENTRY(CandleData),
    LARK_CATALOGUE_ENTRY(CandleDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetCandleRequest),
    LARK_CATALOGUE_ENTRY(CandleDataClearNotify),
    LARK_CATALOGUE_ENTRY(GetCandlePre),
    LARK_CATALOGUE_ENTRY(GetCandlePreReply),
    LARK_CATALOGUE_ENTRY(CandlePreData),
    LARK_CATALOGUE_ENTRY(CandlePreDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetCandlePreRequest),
    LARK_CATALOGUE_ENTRY(GetFxCandle),
    LARK_CATALOGUE_ENTRY(GetFxCandleReply),
    LARK_CATALOGUE_ENTRY(FxCandleData),
    LARK_CATALOGUE_ENTRY(FxCandleDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetFxCandleRequest),
    LARK_CATALOGUE_ENTRY(FxCandleDataClearNotify),
    // Intraday and FX intraday charts: subscription, pushes and notices
    LARK_CATALOGUE_ENTRY(GetDaily),
    LARK_CATALOGUE_ENTRY(GetDailyReply),
    LARK_CATALOGUE_ENTRY(DailyData),
    LARK_CATALOGUE_ENTRY(DailyDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetDailyRequest),
    LARK_CATALOGUE_ENTRY(DailyDataClearNotify),
    LARK_CATALOGUE_ENTRY(DailyDataAppendedNotify),
    LARK_CATALOGUE_ENTRY(GetFxDaily),
    LARK_CATALOGUE_ENTRY(GetFxDailyReply),
    LARK_CATALOGUE_ENTRY(FxDailyData),
    LARK_CATALOGUE_ENTRY(FxDailyDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetFxDailyRequest),
    LARK_CATALOGUE_ENTRY(FxDailyDataClearNotify),
    // Contract-life and FX contract-life charts: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetOneDay),
    LARK_CATALOGUE_ENTRY(GetOneDayReply),
    LARK_CATALOGUE_ENTRY(OneDayData),
    LARK_CATALOGUE_ENTRY(OneDayDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetOneDayRequest),
    LARK_CATALOGUE_ENTRY(OneDayDataClearNotify),
    LARK_CATALOGUE_ENTRY(GetFxOneDay),
    LARK_CATALOGUE_ENTRY(GetFxOneDayReply),
    LARK_CATALOGUE_ENTRY(FxOneDayData),
    LARK_CATALOGUE_ENTRY(FxOneDayDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetFxOneDayRequest),
    LARK_CATALOGUE_ENTRY(FxOneDayDataClearNotify),
    // Daily-bar and FX daily-bar charts: subscription and pushes
    LARK_CATALOGUE_ENTRY(GetInheritance),
    LARK_CATALOGUE_ENTRY(GetInheritanceReply),
    LARK_CATALOGUE_ENTRY(InheritanceData),
    LARK_CATALOGUE_ENTRY(InheritanceDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetInheritanceRequest),
    LARK_CATALOGUE_ENTRY(InheritanceDataClearNotify),
    LARK_CATALOGUE_ENTRY(GetFxInheritance),
    LARK_CATALOGUE_ENTRY(GetFxInheritanceReply),
    LARK_CATALOGUE_ENTRY(FxInheritanceData),
    LARK_CATALOGUE_ENTRY(FxInheritanceDataExecutedNotify),
    LARK_CATALOGUE_ENTRY(EndGetFxInheritanceRequest),
    LARK_CATALOGUE_ENTRY(FxInheritanceDataClearNotify),
};

#undef LARK_CATALOGUE_ENTRY

constexpr auto kEntries = [] {
    auto entries = kUnsorted;
    std::sort(entries.begin(), entries.end(),
              [](const MessageCatalogue::Entry& a, const MessageCatalogue::Entry& b) { return a.dataType < b.dataType; });
    return entries;
}();

constexpr bool HasNoDuplicate()
{
    for (size_t i = 1; i < kEntries.size(); ++i) {
        if (kEntries[i - 1].dataType == kEntries[i].dataType)
            return false;
    }
    return true;
}
static_assert(HasNoDuplicate(), "two message classes share one DataType");

} // namespace

const MessageCatalogue::Entry* MessageCatalogue::Find(int32_t dataType) noexcept
{
    const auto it = std::lower_bound(kEntries.begin(), kEntries.end(), dataType,
                                     [](const Entry& entry, int32_t value) { return entry.dataType < value; });
    return it != kEntries.end() && it->dataType == dataType ? &*it : nullptr;
}

std::shared_ptr<brindle::StandardData> MessageCatalogue::Create(int32_t dataType)
{
    const Entry* entry = Find(dataType);
    return entry ? entry->create() : nullptr;
}

std::span<const MessageCatalogue::Entry> MessageCatalogue::Entries() noexcept
{
    return kEntries;
}

} // namespace larkspan
