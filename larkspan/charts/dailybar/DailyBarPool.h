#pragma once

#include "larkspan/charts/dailybar/DailyBar.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"
#include "larkspan/foundation/ValuePool.h"

#include <QList>
#include <memory>

namespace larkspan {

// The days of one daily-bar chart in the order they first arrived, a day of a slot already held replacing it
// in its place; their extremes, and the price range the chart is scaled to, which only widens. Every stored
// day asks for a full redraw. The kind decides which lows count and the margin of each price class.
class DailyBarPool : public ValuePool {
public:
    static constexpr int32_t InitialSize = 20000;
    static constexpr int32_t Growth = 10000;

    // What became of a day handed to Store.
    enum class Stored { Skipped, Replaced, Appended };

    explicit DailyBarPool(const DailyBarKind& kind = DailyBarKind::Inheritance());

    // A day whose prices and volume are all 0 is skipped.
    Stored Store(const std::shared_ptr<DailyBar>& bar);
    // The position the last Store put its day at; -1 after a skip.
    int32_t StoredPosition() const { return storedPosition_; }

    void Clear() override;
    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    Values ToArray() override;
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    Values GetLastAppendValues() override;
    // Every position up to the allocation answers, empty beyond the days held.
    std::shared_ptr<Value> GetValue(int32_t Index) override;
    bool IsRefreshNecesaly() override;
    void RefreshNecesalyForce() override { refreshNecesaly_ = true; }
    int32_t GetLastGetPosition() override { return lastGetPosition_; }
    void ClearLastGetPosition() override { lastGetPosition_ = 0; }
    int32_t GetMaxNedan() override { return maxNedan_; }
    int32_t GetMinNedan() override { return minNedan_; }
    int32_t GetMaxDeki() override { return maxDeki_; }
    int32_t GetAdjustMaxNedan() override { return adjustMaxNedan_; }
    void SetAdjustMaxNedan(int32_t Nedan) override { adjustMaxNedan_ = Nedan; }
    int32_t GetAdjustMinNedan() override { return adjustMinNedan_; }
    void SetAdjustMinNedan(int32_t Nedan) override { adjustMinNedan_ = Nedan; }
    QList<int32_t> GetOwarine() override { return owarine_; }
    void SetOwarine(const QList<int32_t>& NewOwarine) override { owarine_ = NewOwarine; }
    // Top at the highest high plus the margin, bottom at the lowest counted low minus it (never below 0).
    void AdjustNedanRange() override;
    QString GetNedanKbn() override { return nedanKbn_; }
    void SetNedanKbn(const QString& NewNedanKbn) override { nedanKbn_ = NewNedanKbn; }
    int32_t GetOffset() override { return offset_; }
    void SetOffset(int32_t NewOffset) override { offset_ = NewOffset; }
    int32_t GetAllocSize() override { return allocSize_; }
    void SetAllocSize(int32_t NewAllocSize) override { allocSize_ = NewAllocSize; }
    int32_t GetCurSize() override { return curSize_; }
    void SetCurSize(int32_t NewCurSize) override { curSize_ = NewCurSize; }

private:
    void CheckIndex(const Values& values, int32_t index) const;

    const DailyBarKind& kind_;
    int32_t offset_ = 0;
    int32_t allocSize_ = InitialSize;
    int32_t curSize_ = 0;
    QString nedanKbn_;
    Values values_;
    int32_t lastGetPosition_ = 0;
    int32_t storedPosition_ = -1;
    int32_t maxNedan_ = 0;
    int32_t minNedan_ = NoMinNedan;
    int32_t maxDeki_ = 0;
    int32_t adjustMaxNedan_ = 0;
    int32_t adjustMinNedan_ = NoMinNedan;
    bool refreshNecesaly_ = false;
    QList<int32_t> owarine_;
};

} // namespace larkspan
