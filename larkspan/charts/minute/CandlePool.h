#pragma once

#include "larkspan/charts/common/ChartValuePool.h"
#include "larkspan/charts/indicators/TechnicalChartPoolParent.h"
#include "larkspan/charts/minute/Candle.h"
#include "larkspan/charts/minute/CandleAxis.h"

#include <QList>
#include <memory>

namespace larkspan {

// The candles of one N-minute subscription in arrival order, a candle of a time already held replacing it in
// its slot; their extremes; the price range the chart is scaled to, which only widens; and beside them the
// pre-values, every candle of the pre-history and of the shown range filed under its serial index, which
// feed the indicators. The indicators' extremes share the price range; their operations carry "Technical"
// in the name where the store's own operation of the same meaning exists.
class CandlePool : public ChartValuePool, public TechnicalChartPoolParent {
public:
    explicit CandlePool(const CandleAxis& axis = CandleAxis::Exchange());

    void Clear() override;
    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    // A candle whose five values are all 0 is ignored; an index beyond the pre-values raises 9 and stores
    // nothing.
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    // From one before the last hand-out position to the end: the candle live at the last hand-out comes
    // again, followed by those appended since.
    Values GetLastAppendValues() override;
    std::shared_ptr<Value> GetValue(int32_t Index) override;
    // Both bases ask for the drawn range.
    int32_t GetAdjustMaxNedan() override { return adjustMaxNedan_; }
    int32_t GetAdjustMinNedan() override { return adjustMinNedan_; }
    void AdjustNedanRange() override;
    void SetNedanKbn(const QString& NewNedanKbn) override;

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

    const CandleAxis& axis_;
    int32_t nedanMargin_ = 0;
    int32_t valueRangeMax_ = 0;
    int32_t valueRangeMin_ = NoMinNedan;
    QList<std::shared_ptr<Candle>> preValues_;
    int32_t preCurSize_ = 0;
    int32_t technicalMaxNedan_ = 0;
    int32_t technicalMinNedan_ = NoMinNedan;
    int32_t technicalRangeMax_ = 0;
    int32_t technicalRangeMin_ = NoMinNedan;
};

} // namespace larkspan
