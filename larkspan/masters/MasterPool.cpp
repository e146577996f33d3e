#include "larkspan/masters/MasterPool.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/masters/GetAllMasterReply.h"
#include "larkspan/masters/GetCandleShnMasterReply.h"
#include "larkspan/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/masters/GetDailyShnMasterReply.h"
#include "larkspan/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/masters/GetItaShnMasterReply.h"
#include "larkspan/masters/GetNedanShnMasterReply.h"
#include "larkspan/masters/GetOneDayShnMasterReply.h"
#include "larkspan/masters/RegetNedanShnMasterReply.h"
#include "platform/core/NumberedError.h"

#include <QStringList>

namespace larkspan {

namespace {

std::unique_ptr<MasterPool>& CurrentPool()
{
    static std::unique_ptr<MasterPool> pool;
    return pool;
}

// Enough detail to find the records in the server's list without flooding the log with a whole list.
constexpr qsizetype MaxNotedRecords = 20;

} // namespace

MasterPool::MasterPool(LogFunction log) : log_(log ? std::move(log) : LogFunction(&Common::WriteErrorLog)) {}

MasterPool& MasterPool::Current()
{
    std::unique_ptr<MasterPool>& pool = CurrentPool();
    if (!pool)
        pool = std::make_unique<MasterPool>();
    return *pool;
}

void MasterPool::Release()
{
    CurrentPool().reset();
}

template <typename Record>
MasterPool::MastersPtr<Record> MasterPool::Collect(const Records<Record>& records, const char* listName) const
{
    auto masters = std::make_shared<Masters<Record>>();
    masters->Reserve(records.size());
    QStringList notes;
    qsizetype skipped = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::shared_ptr<Record>& record = records[i];
        QString key;
        if (record) {
            key = KeyOf(*record);
            try {
                masters->Add(key, record);
                continue;
            } catch (const platform::NumberedError&) {
                // A repeated key: the first record stays.
            }
        }
        if (++skipped <= MaxNotedRecords) {
            notes << (record ? QStringLiteral("(%1) duplicate key \"%2\"").arg(i).arg(key)
                             : QStringLiteral("(%1) Nothing").arg(i));
        }
    }
    if (skipped > 0) {
        log_(QStringLiteral("MasterPool: %1 record(s) of %2 skipped: %3%4")
                 .arg(skipped)
                 .arg(QLatin1String(listName))
                 .arg(notes.join(QStringLiteral("; ")))
                 .arg(skipped > MaxNotedRecords ? QStringLiteral("; ...") : QString()));
    }
    return masters;
}

void MasterPool::SetMasters(const GetAllMasterReply* reply)
{
    if (!reply)
        return;
    // Every collection is built before any is replaced, so the masters are never half applied.
    auto daily = Collect(reply->DailyShnMasterDatas(), "DailyShnMasterDatas");
    auto candle = Collect(reply->CandleShnMasterDatas(), "CandleShnMasterDatas");
    auto oneDay = Collect(reply->OneDayShnMasterDatas(), "OneDayShnMasterDatas");
    auto inheritance = Collect(reply->InheritanceShnMasterDatas(), "InheritanceShnMasterDatas");
    auto nedan = Collect(reply->NedanShnMasterDatas(), "NedanShnMasterDatas");
    auto ita = Collect(reply->ItaShnMasterDatas(), "ItaShnMasterDatas");
    auto itaSCO = Collect(reply->ItaSCOShnMasterDatas(), "ItaSCOShnMasterDatas");
    auto circuitBreaker = Collect(reply->CircuitBreakerShnMasterDatas(), "CircuitBreakerShnMasterDatas");
    auto fxDaily = Collect(reply->FxDailyShnMasterDatas(), "FxDailyShnMasterDatas");
    auto fxCandle = Collect(reply->FxCandleShnMasterDatas(), "FxCandleShnMasterDatas");
    auto fxOneDay = Collect(reply->FxOneDayShnMasterDatas(), "FxOneDayShnMasterDatas");
    auto fxInheritance = Collect(reply->FxInheritanceShnMasterDatas(), "FxInheritanceShnMasterDatas");
    auto fxNedan = Collect(reply->FxNedanShnMasterDatas(), "FxNedanShnMasterDatas");

    daily_ = std::move(daily);
    candle_ = std::move(candle);
    oneDay_ = std::move(oneDay);
    inheritance_ = std::move(inheritance);
    nedan_ = std::move(nedan);
    ita_ = std::move(ita);
    itaSCO_ = std::move(itaSCO);
    circuitBreaker_ = std::move(circuitBreaker);
    fxDaily_ = std::move(fxDaily);
    fxCandle_ = std::move(fxCandle);
    fxOneDay_ = std::move(fxOneDay);
    fxInheritance_ = std::move(fxInheritance);
    fxNedan_ = std::move(fxNedan);
}

bool MasterPool::StoreReply(const GetDailyShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto daily = Collect(reply.DailyShnMasterDatas(), "DailyShnMasterDatas");
    fxDaily_ = Collect(reply.FxDailyShnMasterDatas(), "FxDailyShnMasterDatas");
    daily_ = std::move(daily);
    return true;
}

bool MasterPool::StoreReply(const GetItaShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    ita_ = Collect(reply.ItaShnMasterDatas(), "ItaShnMasterDatas");
    return true;
}

bool MasterPool::StoreReply(const GetItaSCOShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    itaSCO_ = Collect(reply.ItaSCOShnMasterDatas(), "ItaSCOShnMasterDatas");
    return true;
}

bool MasterPool::StoreReply(const GetNedanShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto nedan = Collect(reply.NedanShnMasterDatas(), "NedanShnMasterDatas");
    fxNedan_ = Collect(reply.FxNedanShnMasterDatas(), "FxNedanShnMasterDatas");
    nedan_ = std::move(nedan);
    return true;
}

bool MasterPool::StoreReply(const GetCandleShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto candle = Collect(reply.CandleShnMasterDatas(), "CandleShnMasterDatas");
    fxCandle_ = Collect(reply.FxCandleShnMasterDatas(), "FxCandleShnMasterDatas");
    candle_ = std::move(candle);
    return true;
}

bool MasterPool::StoreReply(const GetOneDayShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto oneDay = Collect(reply.OneDayShnMasterDatas(), "OneDayShnMasterDatas");
    fxOneDay_ = Collect(reply.FxOneDayShnMasterDatas(), "FxOneDayShnMasterDatas");
    oneDay_ = std::move(oneDay);
    return true;
}

bool MasterPool::StoreReply(const GetInheritanceShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto inheritance = Collect(reply.InheritanceShnMasterDatas(), "InheritanceShnMasterDatas");
    fxInheritance_ = Collect(reply.FxInheritanceShnMasterDatas(), "FxInheritanceShnMasterDatas");
    inheritance_ = std::move(inheritance);
    return true;
}

bool MasterPool::StoreReply(const GetCircuitBreakerShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    circuitBreaker_ = Collect(reply.CircuitBreakerShnMasterDatas(), "CircuitBreakerShnMasterDatas");
    return true;
}

bool MasterPool::StoreReply(const RegetNedanShnMasterReply& reply)
{
    if (!reply.WasAnalized())
        return false;
    auto nedan = Collect(reply.NedanShnMasterDatas(), "NedanShnMasterDatas");
    fxNedan_ = Collect(reply.FxNedanShnMasterDatas(), "FxNedanShnMasterDatas");
    nedan_ = std::move(nedan);
    return true;
}

void MasterPool::SetDailyMastersArray(const Records<DailyShnMaster>& records)
{
    daily_ = Collect(records, "DailyShnMasterDatas");
}

void MasterPool::SetCandleMastersArray(const Records<CandleShnMaster>& records)
{
    candle_ = Collect(records, "CandleShnMasterDatas");
}

void MasterPool::SetOneDayMastersArray(const Records<OneDayShnMaster>& records)
{
    oneDay_ = Collect(records, "OneDayShnMasterDatas");
}

void MasterPool::SetInheritanceMastersArray(const Records<InheritanceShnMaster>& records)
{
    inheritance_ = Collect(records, "InheritanceShnMasterDatas");
}

void MasterPool::SetNedanMastersArray(const Records<NedanShnMaster>& records)
{
    nedan_ = Collect(records, "NedanShnMasterDatas");
}

void MasterPool::SetItaMastersArray(const Records<ItaShnMaster>& records)
{
    ita_ = Collect(records, "ItaShnMasterDatas");
}

void MasterPool::SetItaSCOMastersArray(const Records<ItaSCOShnMaster>& records)
{
    itaSCO_ = Collect(records, "ItaSCOShnMasterDatas");
}

void MasterPool::SetCircuitBreakerMastersArray(const Records<CircuitBreakerShnMaster>& records)
{
    circuitBreaker_ = Collect(records, "CircuitBreakerShnMasterDatas");
}

void MasterPool::SetFxDailyMastersArray(const Records<FxDailyShnMaster>& records)
{
    fxDaily_ = Collect(records, "FxDailyShnMasterDatas");
}

void MasterPool::SetFxCandleMastersArray(const Records<FxCandleShnMaster>& records)
{
    fxCandle_ = Collect(records, "FxCandleShnMasterDatas");
}

void MasterPool::SetFxOneDayMastersArray(const Records<FxOneDayShnMaster>& records)
{
    fxOneDay_ = Collect(records, "FxOneDayShnMasterDatas");
}

void MasterPool::SetFxInheritanceMastersArray(const Records<FxInheritanceShnMaster>& records)
{
    fxInheritance_ = Collect(records, "FxInheritanceShnMasterDatas");
}

void MasterPool::SetFxNedanMastersArray(const Records<FxNedanShnMaster>& records)
{
    fxNedan_ = Collect(records, "FxNedanShnMasterDatas");
}

bool MasterPool::IsLoadingMasters() const
{
    return !daily_ || !candle_ || !oneDay_ || !nedan_ || !ita_ || !itaSCO_ || !circuitBreaker_ || !fxDaily_
        || !fxCandle_ || !fxOneDay_ || !fxNedan_;
}

} // namespace larkspan
