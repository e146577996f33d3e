#pragma once

#include "larkspan/charts/common/ChartValuePool.h"
#include "larkspan/charts/dailybar/DailyBar.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"

#include <QList>
#include <memory>

namespace larkspan {

// The days of one daily-bar chart in the order they first arrived, a day of a slot already held replacing it
// in its place; their extremes, and the price range the chart is scaled to, which only widens. Every stored
// day asks for a full redraw. The kind decides which lows count and the margin of each price class.
class DailyBarPool : public ChartValuePool {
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

    void Union(Values& Target) override;
    void CopyValue(Values& Dest, int32_t DestPos, Values& Src, int32_t SrcPos, int32_t Length) override;
    void AppendValue(const std::shared_ptr<Value>& objValue) override;
    Values GetLastAppendValues() override;
    // Every position up to the allocation answers, empty beyond the days held.
    std::shared_ptr<Value> GetValue(int32_t Index) override;
    // Top at the highest high plus the margin, bottom at the lowest counted low minus it (never below 0).
    void AdjustNedanRange() override;

private:

    const DailyBarKind& kind_;
    int32_t storedPosition_ = -1;
};

} // namespace larkspan
