#pragma once

#include "larkspan/charts/common/PriceClassTable.h"
#include "larkspan/foundation/ValuePool.h"

#include <QList>

namespace larkspan {

// The points of an intraday chart in arrival order (equal or earlier times are kept as they come), their
// extremes, the price range the chart is scaled to, which only widens, and the closing prices of the days.
// The price classes give the margin kept around the extremes: the exchange table for the exchange chart,
// the FX table for the FX chart. A point that moves no extreme leaves the refresh flag alone, so that it is
// drawn on its own.
class PlotPool : public ValuePool {
public:
    static constexpr int32_t InitialSize = 20000;
    static constexpr int32_t Growth = 10000;

    explicit PlotPool(const PriceClassTable& prices = PriceClassTable::Exchange());

    void Clear() override;
    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    Values ToArray() override;
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    Values GetLastAppendValues() override;
    // A position beyond AllocSize raises 9; one from CurSize up gives null.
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
    void Reserve(int32_t count);

    const PriceClassTable& prices_;
    Values values_;
    int32_t allocSize_ = InitialSize;
    int32_t curSize_ = 0;
    int32_t offset_ = 0;
    QString nedanKbn_;
    int32_t lastGetPosition_ = 0;
    int32_t maxNedan_ = 0;
    int32_t minNedan_ = NoMinNedan;
    int32_t maxDeki_ = 0;
    int32_t adjustMaxNedan_ = 0;
    int32_t adjustMinNedan_ = NoMinNedan;
    bool refreshNecesaly_ = false;
    QList<int32_t> owarine_;
};

} // namespace larkspan
