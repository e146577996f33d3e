#pragma once

#include "larkspan/foundation/ValuePool.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <span>

namespace larkspan {

// What the chart kinds' value stores share: the values in a list one longer than the allocation, the sizes,
// the last-get position, the extremes, the drawn range, the refresh flag, the previous closes, the price
// class and the offset, with their plain accessors. Each kind adds how values arrive and how the range is
// drawn from the extremes.
class ChartValuePool : public ValuePool {
public:
    // Resets the sizes, the last-get position, the extremes and the drawn range.
    void Clear() override;
    Values ToArray() override;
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
    QString GetNedanKbn() override { return nedanKbn_; }
    void SetNedanKbn(const QString& NewNedanKbn) override { nedanKbn_ = NewNedanKbn; }
    int32_t GetOffset() override { return offset_; }
    void SetOffset(int32_t NewOffset) override { offset_ = NewOffset; }
    int32_t GetAllocSize() override { return allocSize_; }
    void SetAllocSize(int32_t NewAllocSize) override { allocSize_ = NewAllocSize; }
    int32_t GetCurSize() override { return curSize_; }
    void SetCurSize(int32_t NewCurSize) override { curSize_ = NewCurSize; }

protected:
    // source names the store in its errors.
    ChartValuePool(const char* source, int32_t allocSize);

    // The values from position to the end; the last-get position then moves to the end.
    Values TakeFrom(int32_t position);
    // As TakeFrom, without copying the values: the view holds until the pool next changes.
    std::span<const std::shared_ptr<Value>> TakeViewFrom(int32_t position);
    // Raises 9 for a position outside values.
    void CheckIndex(const Values& values, int32_t index) const;
    // Prices near the ends of the 32-bit range keep the margin inside it.
    static int32_t Saturated(int64_t value);

    const QString source_;
    int32_t offset_ = 0;
    int32_t allocSize_;
    int32_t curSize_ = 0;
    QString nedanKbn_;
    Values values_;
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
