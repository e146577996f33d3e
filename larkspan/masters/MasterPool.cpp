/*
 * Builds and holds the client's product masters, one keyed collection per window family. Every
 * list from the server goes through Collect, which makes a new collection sharing the records,
 * skips empty slots and repeated keys, and writes one summary line through the log function. The
 * Store overloads and the array setters each replace a family's pointer with that new collection
 * instead of changing the old one, so code still holding the old pointer keeps an unchanged
 * snapshot. SetMasters and StorePair build every new collection before assigning any of them.
 */
#include "larkspan/masters/MasterPool.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/messages/MessageCatalogue.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCandleShnMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/messages/masters/GetDailyShnMasterReply.h"
#include "larkspan/messages/masters/GetInheritanceShnMasterReply.h"
#include "larkspan/messages/masters/GetItaSCOShnMasterReply.h"
#include "larkspan/messages/masters/GetItaShnMasterReply.h"
#include "larkspan/messages/masters/GetNedanShnMasterReply.h"
#include "larkspan/messages/masters/GetOneDayShnMasterReply.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "platform/core/NumberedError.h"

#include <QStringList>

namespace larkspan {

namespace {

// The static slot is set up on first use. Current fills it and Release empties it, so the pool
// after a Release is a new object whose families are all unset.
std::unique_ptr<MasterPool>& CurrentPool()
{
    static std::unique_ptr<MasterPool> pool;
    return pool;
}

// Enough detail to find the records in the server's list without flooding the log with a whole list.
constexpr qsizetype MaxNotedRecords = 20;

// The name of the server list a family's records come in, for the log: the record's class and "Datas".
template <typename Record>
QString ListName()
{
    // The catalogue lookup by the record's data type gives the class name; a type the catalogue
    // does not know is logged as "?Datas".
    const MessageCatalogue::Entry* entry = MessageCatalogue::Find(Record::kDataType);
    return QLatin1String(entry ? entry->className : "?") + QLatin1String("Datas");
}

} // namespace

// An empty log function falls back to Common::WriteErrorLog, so log_ is never empty and Collect
// calls it without a check.
MasterPool::MasterPool(LogFunction log) : log_(log ? std::move(log) : LogFunction(&Common::WriteErrorLog)) {}

MasterPool& MasterPool::Current()
{
    std::unique_ptr<MasterPool>& pool = CurrentPool();
    // Made on demand, so a Current after Release gives a pool whose families are all null, and
    // IsLoadingMasters stays true until lists arrive.
    if (!pool)
        pool = std::make_unique<MasterPool>();
    return *pool;
}

void MasterPool::Release()
{
    CurrentPool().reset();
}

template <typename Record>
MasterPool::MastersPtr<Record> MasterPool::Collect(const Records<Record>& records) const
{
    // Each call makes a new collection, so storing it swaps a pointer and never changes a
    // collection that other code may still hold.
    auto masters = std::make_shared<Masters<Record>>();
    masters->Reserve(records.size());
    QStringList notes;
    qsizetype skipped = 0;
    // i is the record's position in the server list and appears in the notes; for example, a null
    // third slot is noted as "(2) Nothing".
    for (qsizetype i = 0; i < records.size(); ++i) {
        const std::shared_ptr<Record>& record = records[i];
        QString key;
        if (record) {
            key = KeyOf(*record);
            try {
                // A NumberedError from Add is taken as a repeated key. On success the loop moves
                // to the next record; on failure control falls through to be counted.
                masters->Add(key, record);
                continue;
            } catch (const platform::NumberedError&) {
                // A repeated key: the first record stays.
            }
        }
        // Every skip is counted, but only the first twenty are described. With 25 skips, the log
        // names 20, ends with "; ...", and still gives the count as 25.
        if (++skipped <= MaxNotedRecords) {
            notes << (record ? QStringLiteral("(%1) duplicate key \"%2\"").arg(i).arg(key)
                             : QStringLiteral("(%1) Nothing").arg(i));
        }
    }
    // A list with no null slot and no repeated key writes nothing to the log.
    if (skipped > 0) {
        // One pass over the places, so that a "%1" in a key from the server is not taken for one.
        log_(QStringLiteral("MasterPool: %1 record(s) of %2 skipped: %3%4")
                 .arg(QString::number(skipped), ListName<Record>(), notes.join(QStringLiteral("; ")),
                      skipped > MaxNotedRecords ? QStringLiteral("; ...") : QString()));
    }
    // An empty input list still gives a non-null, empty collection, which marks the family as set.
    return masters;
}

template <typename Domestic, typename Fx>
void MasterPool::StorePair(MastersPtr<Domestic>& domestic, const Records<Domestic>& domesticRecords, MastersPtr<Fx>& fx,
                           const Records<Fx>& fxRecords)
{
    // The exchange list is collected first and assigned last, so both collections exist before
    // either member changes.
    auto collected = Collect(domesticRecords);
    fx = Collect(fxRecords);
    domestic = std::move(collected);
}

void MasterPool::SetMasters(const GetAllMasterReply* reply)
{
    // A null reply leaves every family as it was.
    if (!reply)
        return;
    // Every collection is built before any is replaced, so the masters are never half applied.
    auto daily = Collect(reply->DailyShnMasterDatas());
    auto candle = Collect(reply->CandleShnMasterDatas());
    auto oneDay = Collect(reply->OneDayShnMasterDatas());
    auto inheritance = Collect(reply->InheritanceShnMasterDatas());
    auto nedan = Collect(reply->NedanShnMasterDatas());
    auto ita = Collect(reply->ItaShnMasterDatas());
    auto itaSCO = Collect(reply->ItaSCOShnMasterDatas());
    auto circuitBreaker = Collect(reply->CircuitBreakerShnMasterDatas());
    auto fxDaily = Collect(reply->FxDailyShnMasterDatas());
    auto fxCandle = Collect(reply->FxCandleShnMasterDatas());
    auto fxOneDay = Collect(reply->FxOneDayShnMasterDatas());
    auto fxInheritance = Collect(reply->FxInheritanceShnMasterDatas());
    auto fxNedan = Collect(reply->FxNedanShnMasterDatas());

    // These are only pointer moves, so once the thirteen Collect calls have returned, none of the
    // assignments can fail partway.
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

void MasterPool::Store(const GetDailyShnMasterReply& reply)
{
    // The daily and FX daily families are replaced together through StorePair.
    StorePair(daily_, reply.DailyShnMasterDatas(), fxDaily_, reply.FxDailyShnMasterDatas());
}

void MasterPool::Store(const GetItaShnMasterReply& reply)
{
    // The Ita, SCO and circuit-breaker replies carry no FX list, so a single Collect replaces the
    // family.
    ita_ = Collect(reply.ItaShnMasterDatas());
}

void MasterPool::Store(const GetItaSCOShnMasterReply& reply)
{
    itaSCO_ = Collect(reply.ItaSCOShnMasterDatas());
}

void MasterPool::Store(const GetNedanShnMasterReply& reply)
{
    StorePair(nedan_, reply.NedanShnMasterDatas(), fxNedan_, reply.FxNedanShnMasterDatas());
}

void MasterPool::Store(const GetCandleShnMasterReply& reply)
{
    StorePair(candle_, reply.CandleShnMasterDatas(), fxCandle_, reply.FxCandleShnMasterDatas());
}

void MasterPool::Store(const GetOneDayShnMasterReply& reply)
{
    StorePair(oneDay_, reply.OneDayShnMasterDatas(), fxOneDay_, reply.FxOneDayShnMasterDatas());
}

void MasterPool::Store(const GetInheritanceShnMasterReply& reply)
{
    StorePair(inheritance_, reply.InheritanceShnMasterDatas(), fxInheritance_, reply.FxInheritanceShnMasterDatas());
}

void MasterPool::Store(const GetCircuitBreakerShnMasterReply& reply)
{
    circuitBreaker_ = Collect(reply.CircuitBreakerShnMasterDatas());
}

void MasterPool::Store(const RegetNedanShnMasterReply& reply)
{
    // A resend replaces the price-board pair in the same way as the Store for
    // GetNedanShnMasterReply.
    StorePair(nedan_, reply.NedanShnMasterDatas(), fxNedan_, reply.FxNedanShnMasterDatas());
}

void MasterPool::SetDailyMastersArray(const Records<DailyShnMaster>& records)
{
    // The array setters apply the same null and duplicate checks as the replies, unlike the
    // Set*Masters setters in the header, which take a collection as given.
    daily_ = Collect(records);
}

void MasterPool::SetCandleMastersArray(const Records<CandleShnMaster>& records)
{
    candle_ = Collect(records);
}

void MasterPool::SetOneDayMastersArray(const Records<OneDayShnMaster>& records)
{
    oneDay_ = Collect(records);
}

void MasterPool::SetInheritanceMastersArray(const Records<InheritanceShnMaster>& records)
{
    inheritance_ = Collect(records);
}

void MasterPool::SetNedanMastersArray(const Records<NedanShnMaster>& records)
{
    nedan_ = Collect(records);
}

void MasterPool::SetItaMastersArray(const Records<ItaShnMaster>& records)
{
    ita_ = Collect(records);
}

void MasterPool::SetItaSCOMastersArray(const Records<ItaSCOShnMaster>& records)
{
    itaSCO_ = Collect(records);
}

void MasterPool::SetCircuitBreakerMastersArray(const Records<CircuitBreakerShnMaster>& records)
{
    circuitBreaker_ = Collect(records);
}

void MasterPool::SetFxDailyMastersArray(const Records<FxDailyShnMaster>& records)
{
    fxDaily_ = Collect(records);
}

void MasterPool::SetFxCandleMastersArray(const Records<FxCandleShnMaster>& records)
{
    fxCandle_ = Collect(records);
}

void MasterPool::SetFxOneDayMastersArray(const Records<FxOneDayShnMaster>& records)
{
    fxOneDay_ = Collect(records);
}

void MasterPool::SetFxInheritanceMastersArray(const Records<FxInheritanceShnMaster>& records)
{
    fxInheritance_ = Collect(records);
}

void MasterPool::SetFxNedanMastersArray(const Records<FxNedanShnMaster>& records)
{
    fxNedan_ = Collect(records);
}

bool MasterPool::IsLoadingMasters() const
{
    // Inheritance and FX inheritance are left out of this test, so they may stay null without
    // keeping the pool loading. A family set from an empty list counts as loaded.
    return !daily_ || !candle_ || !oneDay_ || !nedan_ || !ita_ || !itaSCO_ || !circuitBreaker_ || !fxDaily_
        || !fxCandle_ || !fxOneDay_ || !fxNedan_;
}

} // namespace larkspan
