#pragma once

#include "larkspan/orderbook/LadderRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>

namespace larkspan {

class ItaLevels;

// The copy-with-marks engine of a ladder book's store: the display mode the window sets, the change stamp
// taken when a snapshot arrives, and the rule that marks a value changed from one real value to another.
// The copy runs when the window asks for its record, not on arrival; the first copy after the ladder was
// released from its fixed mode stamps with the time of that copy.
class LadderPool {
public:
    using Clock = std::function<int64_t()>;
    static constexpr int16_t Follow = 1;
    static constexpr int16_t Fixed = 2;

    void SetMode(int16_t mode) { mode_ = mode; }
    int16_t GetMode() const { return mode_; }

protected:
    explicit LadderPool(Clock clock);
    ~LadderPool() = default;

    // A snapshot arrived: its changes carry this time.
    void Arrived() { stamp_ = clock_(); }
    // Brings a record up to date: the restamp on leaving fixed mode, the copy, then the mode remembered.
    template <typename Copy>
    void Refresh(Copy&& copy)
    {
        if (previousMode_ == Fixed && mode_ == Follow)
            stamp_ = clock_();
        copy();
        previousMode_ = mode_;
    }

    void CopyValue(QString& dest, ItaStamp& diff, const QString& value) const;
    void CopyValue(int32_t& dest, ItaStamp& diff, int32_t value) const;
    // One side's ten levels: the quantities through maisu (dest level, new quantity, the level's price),
    // then the prices by the marking rule.
    template <typename MaisuCopy>
    void CopySide(std::array<ItaLevel, LadderRecord::Levels>& dest, const ItaLevels& src, bool sell,
                  MaisuCopy&& maisu) const
    {
        for (int i = 0; i < LadderRecord::Levels; ++i)
            maisu(dest[size_t(i)], MaisuOf(src, sell, i), NedanOf(src, sell, i));
        for (int i = 0; i < LadderRecord::Levels; ++i)
            CopyValue(dest[size_t(i)].Nedan, dest[size_t(i)].NedanDiff, NedanOf(src, sell, i));
    }
    static int32_t MaisuOf(const ItaLevels& src, bool sell, int index);
    static QString NedanOf(const ItaLevels& src, bool sell, int index);
    ItaStamp Stamp() const { return stamp_; }

private:
    Clock clock_;
    ItaStamp stamp_ = NoStamp;
    int16_t mode_ = 0;
    int16_t previousMode_ = 0;
};

} // namespace larkspan
