#pragma once

#include "larkspan/messages/masters/CandleShnMaster.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/DailyShnMaster.h"
#include "larkspan/messages/masters/FxCandleShnMaster.h"
#include "larkspan/messages/masters/FxDailyShnMaster.h"
#include "larkspan/messages/masters/FxInheritanceShnMaster.h"
#include "larkspan/messages/masters/FxNedanShnMaster.h"
#include "larkspan/messages/masters/FxOneDayShnMaster.h"
#include "larkspan/messages/masters/InheritanceShnMaster.h"
#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/masters/ItaShnMaster.h"
#include "larkspan/messages/masters/NedanShnMaster.h"
#include "larkspan/messages/masters/OneDayShnMaster.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QString>
#include <QStringBuilder>
#include <functional>
#include <memory>

namespace larkspan {

class GetAllMasterReply;
class GetCandleShnMasterReply;
class GetCircuitBreakerShnMasterReply;
class GetDailyShnMasterReply;
class GetInheritanceShnMasterReply;
class GetItaSCOShnMasterReply;
class GetItaShnMasterReply;
class GetNedanShnMasterReply;
class GetOneDayShnMasterReply;
class RegetNedanShnMasterReply;

// The client's product masters: one keyed collection per window family, keyed by ToriCD & ShiCD & ShnCD
// run together (the SCO family adds SCOCD), in the order of the list, letter case ignored. A family is
// unset (null) until its first list is stored; afterwards it is a collection, possibly empty. Records
// are shared with the replies that carried them, never copied.
//
// A server list with an empty slot or a repeated key keeps the first record, skips the others and notes
// them in the error log; a list is stored whole or not at all, and nothing here raises an error.
class MasterPool {
public:
    template <typename Record>
    using Masters = platform::KeyedCollection<std::shared_ptr<Record>>;
    template <typename Record>
    using MastersPtr = std::shared_ptr<Masters<Record>>;
    template <typename Record>
    using Records = QList<std::shared_ptr<Record>>;
    using LogFunction = std::function<void(const QString&)>;

    // log receives the notes about skipped records; by default they go to the error log.
    explicit MasterPool(LogFunction log = {});

    // The process-wide pool, made afresh whenever none exists, so that a main window loaded again after
    // UnloadMain still has one when its masters arrive.
    static MasterPool& Current();
    // Releases the process-wide pool and every master it holds (the host's UnloadMain).
    static void Release();

    // Replaces all thirteen collections from the all-master reply at once; nothing for no reply.
    void SetMasters(const GetAllMasterReply* reply);

    // Stores the lists of a family's master reply (one of those Store takes below). A reply that was not
    // read from a server body (the empty reply a chooser shows while it waits) is ignored, so opening or
    // closing a chooser never empties the masters. Returns whether the lists were stored.
    template <typename Reply>
    bool StoreReply(const Reply& reply)
    {
        if (!reply.WasAnalized())
            return false;
        Store(reply);
        return true;
    }

    void SetDailyMastersArray(const Records<DailyShnMaster>& records);
    void SetCandleMastersArray(const Records<CandleShnMaster>& records);
    void SetOneDayMastersArray(const Records<OneDayShnMaster>& records);
    void SetInheritanceMastersArray(const Records<InheritanceShnMaster>& records);
    void SetNedanMastersArray(const Records<NedanShnMaster>& records);
    void SetItaMastersArray(const Records<ItaShnMaster>& records);
    void SetItaSCOMastersArray(const Records<ItaSCOShnMaster>& records);
    void SetCircuitBreakerMastersArray(const Records<CircuitBreakerShnMaster>& records);
    void SetFxDailyMastersArray(const Records<FxDailyShnMaster>& records);
    void SetFxCandleMastersArray(const Records<FxCandleShnMaster>& records);
    void SetFxOneDayMastersArray(const Records<FxOneDayShnMaster>& records);
    void SetFxInheritanceMastersArray(const Records<FxInheritanceShnMaster>& records);
    void SetFxNedanMastersArray(const Records<FxNedanShnMaster>& records);

    // Take the collection as it is, without looking at its items.
    void SetDailyMasters(MastersPtr<DailyShnMaster> masters) { daily_ = std::move(masters); }
    void SetCandleMasters(MastersPtr<CandleShnMaster> masters) { candle_ = std::move(masters); }
    void SetOneDayMasters(MastersPtr<OneDayShnMaster> masters) { oneDay_ = std::move(masters); }
    void SetInheritanceMasters(MastersPtr<InheritanceShnMaster> masters) { inheritance_ = std::move(masters); }
    void SetNedanMasters(MastersPtr<NedanShnMaster> masters) { nedan_ = std::move(masters); }
    void SetItaMasters(MastersPtr<ItaShnMaster> masters) { ita_ = std::move(masters); }
    void SetCircuitBreakerMasters(MastersPtr<CircuitBreakerShnMaster> masters) { circuitBreaker_ = std::move(masters); }
    void SetFxDailyMasters(MastersPtr<FxDailyShnMaster> masters) { fxDaily_ = std::move(masters); }
    void SetFxCandleMasters(MastersPtr<FxCandleShnMaster> masters) { fxCandle_ = std::move(masters); }
    void SetFxOneDayMasters(MastersPtr<FxOneDayShnMaster> masters) { fxOneDay_ = std::move(masters); }
    void SetFxInheritanceMasters(MastersPtr<FxInheritanceShnMaster> masters) { fxInheritance_ = std::move(masters); }
    void SetFxNedanMasters(MastersPtr<FxNedanShnMaster> masters) { fxNedan_ = std::move(masters); }

    // The family's collection itself, or null while the family is unset.
    MastersPtr<DailyShnMaster> GetDailyMasters() const { return daily_; }
    MastersPtr<CandleShnMaster> GetCandleMasters() const { return candle_; }
    MastersPtr<OneDayShnMaster> GetOneDayMasters() const { return oneDay_; }
    MastersPtr<InheritanceShnMaster> GetInheritanceMasters() const { return inheritance_; }
    MastersPtr<NedanShnMaster> GetNedanMasters() const { return nedan_; }
    MastersPtr<ItaShnMaster> GetItaMasters() const { return ita_; }
    MastersPtr<ItaSCOShnMaster> GetItaSCOMasters() const { return itaSCO_; }
    MastersPtr<CircuitBreakerShnMaster> GetCircuitBreakerMasters() const { return circuitBreaker_; }
    MastersPtr<FxDailyShnMaster> GetFxDailyMasters() const { return fxDaily_; }
    MastersPtr<FxCandleShnMaster> GetFxCandleMasters() const { return fxCandle_; }
    MastersPtr<FxOneDayShnMaster> GetFxOneDayMasters() const { return fxOneDay_; }
    MastersPtr<FxInheritanceShnMaster> GetFxInheritanceMasters() const { return fxInheritance_; }
    MastersPtr<FxNedanShnMaster> GetFxNedanMasters() const { return fxNedan_; }

    // True while any family but the two daily-bar ones is unset.
    bool IsLoadingMasters() const;

    // The key under which a record is kept.
    template <typename Record>
    static QString KeyOf(const Record& record)
    {
        if constexpr (std::is_same_v<Record, ItaSCOShnMaster>)
            return record.ToriCD() % record.ShiCD() % record.ShnCD() % record.SCOCD();
        else
            return record.ToriCD() % record.ShiCD() % record.ShnCD();
    }

private:
    void Store(const GetDailyShnMasterReply& reply);
    void Store(const GetItaShnMasterReply& reply);
    void Store(const GetItaSCOShnMasterReply& reply);
    void Store(const GetNedanShnMasterReply& reply);
    void Store(const GetCandleShnMasterReply& reply);
    void Store(const GetOneDayShnMasterReply& reply);
    void Store(const GetInheritanceShnMasterReply& reply);
    void Store(const GetCircuitBreakerShnMasterReply& reply);
    void Store(const RegetNedanShnMasterReply& reply);

    template <typename Record>
    MastersPtr<Record> Collect(const Records<Record>& records) const;
    // Stores an exchange family's list and its FX twin's.
    template <typename Domestic, typename Fx>
    void StorePair(MastersPtr<Domestic>& domestic, const Records<Domestic>& domesticRecords, MastersPtr<Fx>& fx,
                   const Records<Fx>& fxRecords);

    LogFunction log_;
    MastersPtr<DailyShnMaster> daily_;
    MastersPtr<CandleShnMaster> candle_;
    MastersPtr<OneDayShnMaster> oneDay_;
    MastersPtr<InheritanceShnMaster> inheritance_;
    MastersPtr<NedanShnMaster> nedan_;
    MastersPtr<ItaShnMaster> ita_;
    MastersPtr<ItaSCOShnMaster> itaSCO_;
    MastersPtr<CircuitBreakerShnMaster> circuitBreaker_;
    MastersPtr<FxDailyShnMaster> fxDaily_;
    MastersPtr<FxCandleShnMaster> fxCandle_;
    MastersPtr<FxOneDayShnMaster> fxOneDay_;
    MastersPtr<FxInheritanceShnMaster> fxInheritance_;
    MastersPtr<FxNedanShnMaster> fxNedan_;
};

} // namespace larkspan
