#pragma once

#include "larkspan/orderbook/LadderRecord.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace larkspan {

class ItaLevels;
class MessageText;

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
    // A text field of a snapshot by the marking rule. `last` is the same field of the snapshot the record
    // was last copied from, if any: equal received bytes mean the record holds the text already, and
    // nothing is decoded. A changed text is written into the record's own storage where it can be.
    void CopyText(QString& dest, ItaStamp& diff, const MessageText& value, const MessageText* last);
    // A count kept as its decimal text, by the marking rule; `last` as for CopyText. True when its value
    // as a number changed.
    bool CopyCount(QString& dest, ItaStamp& diff, int32_t value, const int32_t* last);
    // One side's ten levels: the prices by the marking rule (`last`: the snapshot last copied, as for
    // CopyText), then the quantities through maisu (dest level, new quantity, the level's new price).
    template <typename MaisuCopy>
    void CopySide(std::array<ItaLevel, LadderRecord::Levels>& dest, const ItaLevels& src, bool sell,
                  MaisuCopy&& maisu, const ItaLevels* last = nullptr)
    {
        for (int i = 0; i < LadderRecord::Levels; ++i) {
            ItaLevel& level = dest[size_t(i)];
            CopyText(level.Nedan, level.NedanDiff, NedanOf(src, sell, i), last ? &NedanOf(*last, sell, i) : nullptr);
        }
        for (int i = 0; i < LadderRecord::Levels; ++i)
            maisu(dest[size_t(i)], MaisuOf(src, sell, i), std::as_const(dest[size_t(i)].Nedan));
    }
    static int32_t MaisuOf(const ItaLevels& src, bool sell, int index);
    static const MessageText& NedanOf(const ItaLevels& src, bool sell, int index);
    ItaStamp Stamp() const { return stamp_; }

private:
    // Marks and takes the text in scratch_; the record's old storage becomes the next scratch.
    void TakeScratch(QString& dest, ItaStamp& diff);

    QString scratch_;
    Clock clock_;
    ItaStamp stamp_ = NoStamp;
    int16_t mode_ = 0;
    int16_t previousMode_ = 0;
};

} // namespace larkspan
