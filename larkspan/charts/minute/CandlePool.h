#pragma once

#include "larkspan/charts/indicators/TechnicalChartPoolParent.h"
#include "larkspan/charts/minute/Candle.h"
#include "larkspan/charts/minute/CandleAxis.h"
#include "larkspan/foundation/ValuePool.h"

#include <QList>
#include <memory>

namespace larkspan {

// The candles of one N-minute subscription in arrival order, a candle of a time already held replacing it in
// its slot; their extremes; the price range the chart is scaled to, which only widens; and beside them the
// pre-values, every candle of the pre-history and of the shown range filed under its serial index, which
// feed the indicators. The indicators' extremes share the price range; their operations carry "Technical"
// in the name where the store's own operation of the same meaning exists.
class CandlePool : public ValuePool, public TechnicalChartPoolParent {
public:
    explicit CandlePool(const CandleAxis& axis = CandleAxis::Exchange());

    void Clear() override;
    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    Values ToArray() override;
    // A candle whose five values are all 0 is ignored; an index beyond the pre-values raises 9 and stores
    // nothing.
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    // From one before the last hand-out position to the end: the candle live at the last hand-out comes
    // again, followed by those appended since.
    Values GetLastAppendValues() override;
    std::shared_ptr<Value> GetValue(int32_t Index) override;
    bool IsRefreshNecesaly() override;
    void RefreshNecesalyForce() override;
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
    void SetNedanKbn(const QString& NewNedanKbn) override;
    int32_t GetOffset() override { return offset_; }
    void SetOffset(int32_t NewOffset) override { offset_ = NewOffset; }
    int32_t GetAllocSize() override { return allocSize_; }
    void SetAllocSize(int32_t NewAllocSize) override { allocSize_ = NewAllocSize; }
    int32_t GetCurSize() override { return curSize_; }
    void SetCurSize(int32_t NewCurSize) override { curSize_ = NewCurSize; }

    int32_t NedanMargin() const { return nedanMargin_; }

    // ---- Pre-values and the indicators' share of the price range ----
    void AppendPreValue(const std::shared_ptr<Candle>& value);
    std::shared_ptr<Candle> GetPreValue(int32_t index) const override;
    const Candle* PreBar(int32_t index) const override
    {
        return index >= 0 && index < preValues_.size() ? preValues_[index].get() : nullptr;
    }
    // The highest serial index stored so far (inclusive; 0 also when nothing was stored).
    int32_t GetPreCurSize() const override { return preCurSize_; }
    void SetTechnicalMaxNedan(int32_t price);
    int32_t GetTechnicalMaxNedan() const { return technicalMaxNedan_; }
    void SetTechnicalMinNedan(int32_t price);
    int32_t GetTechnicalMinNedan() const { return technicalMinNedan_; }
    // What the indicator pools report: their extremes.
    void SetMaxNedan(int32_t price) override { SetTechnicalMaxNedan(price); }
    void SetMinNedan(int32_t price) override { SetTechnicalMinNedan(price); }
    void AdjustTechnicalNedanRange();
    // Drops the indicators' share: the range is rebuilt from the candles alone.
    void ClearAdjustNedan();

private:
    void ApplyNedanRange(int32_t high, int32_t low);
    void CheckIndex(const Values& values, int32_t index) const;

    const CandleAxis& axis_;
    int32_t offset_ = 0;
    int32_t allocSize_;
    int32_t curSize_ = 0;
    QString nedanKbn_;
    int32_t nedanMargin_ = 0;
    Values values_;
    int32_t valueRangeMax_ = 0;
    int32_t valueRangeMin_ = NoMinNedan;
    QList<std::shared_ptr<Candle>> preValues_;
    int32_t preCurSize_ = 0;
    int32_t technicalMaxNedan_ = 0;
    int32_t technicalMinNedan_ = NoMinNedan;
    int32_t technicalRangeMax_ = 0;
    int32_t technicalRangeMin_ = NoMinNedan;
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
