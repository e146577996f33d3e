#pragma once

#include "larkspan/charts/common/ChartValuePool.h"
#include "larkspan/charts/dailybar/DailyBar.h"
#include "larkspan/charts/dailybar/DailyBarKind.h"

#include <QList>
#include <QVarLengthArray>
#include <memory>
#include <utility>

namespace larkspan {

// The days of one daily-bar chart in the order they first arrived, a day of a slot already held replacing it
// in its place; their extremes, and the price range the chart is scaled to, which only widens. Every stored
// day asks for a redraw. When the redraw is owed only to replaced days that kept their date, the volume peak
// and the range, those days are listed, and drawing their columns again is all the redraw needs. The kind
// decides which lows count and the margin of each price class.
class DailyBarPool : public ChartValuePool {
public:
    static constexpr int32_t InitialSize = 20000;
    static constexpr int32_t Growth = 10000;

    // What became of a day handed to Store.
    enum class Stored { Skipped, Replaced, Appended };

    explicit DailyBarPool(const DailyBarKind& kind = DailyBarKind::Inheritance());

    // Forgets the changed days as well.
    void Clear() override;
    void RefreshNecesalyForce() override;
    // Whoever is told to redraw draws the changed days too: once it is told, they are forgotten.
    bool IsRefreshNecesaly() override;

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

    // At most this many changed days are listed; one more asks for a full redraw instead.
    static constexpr qsizetype MaxChangedDays = 8;
    using ChangedDays = QVarLengthArray<int32_t, MaxChangedDays>;
    // Whether the redraw asked for is owed only to the listed days.
    bool OnlyDaysChanged() const { return refreshNecesaly_ && !whole_ && !changed_.isEmpty(); }
    // The positions of those days, then none.
    ChangedDays TakeChangedDays() { return std::exchange(changed_, {}); }

private:
    void NoteReplaced(int32_t position, const DailyBar& before, const DailyBar& after);

    const DailyBarKind& kind_;
    int32_t storedPosition_ = -1;
    ChangedDays changed_;
    // Something beyond the listed days changed since the last redraw was told.
    bool whole_ = true;
};

} // namespace larkspan
