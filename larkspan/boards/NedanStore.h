#pragma once

#include "larkspan/boards/Nedan.h"
#include "larkspan/foundation/GuiLogic.h"
#include "larkspan/messages/MessageKey.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/NedanData.h"
#include "platform/core/KeyedCollection.h"

#include <QStringView>
#include <array>
#include <cstdint>
#include <limits>
#include <utility>

namespace larkspan {

namespace nedan_store {
// The leading decimal number of a text (blanks, then an optional sign, digits and a fraction); 0 when the
// text has none, an infinity when it has more integer digits than any double.
double LeadingDecimal(QStringView text) noexcept;
// The leading decimal number of a text as a currency value (times 10000); 0 when the text has none, the
// end of the range when it lies beyond it.
int64_t LeadingCurrency(QStringView text) noexcept;
} // namespace nedan_store

// The store behind a price board: one display record per key, in the order the keys first arrived, filled
// from the server's pushes. Each value keeps the text that arrived; a change between two non-empty texts
// stamps the value with the clock, so the board can draw recent changes red. The store also keeps the
// total volume over all its records. Data is NedanData (key: the three codes and the contract month) or
// FxNedanData (key: the three codes; the records' Gen stays empty).
template <typename Data>
class NedanStore {
public:
    using Records = platform::KeyedCollection<Nedan>;
    static constexpr bool kHasGen = requires(const Data& data) { data.Gen(); };

    NedanStore() { Clear(); }

    // Empties the records; the total keeps its value until the next push, which starts it again from the
    // records left (none).
    void Clear()
    {
        records_.Clear();
        totalFromRecords_ = false;
    }

    // Copies one push into the record of its key, made at the end with the given name when it is new.
    // `now` is the clock of its stamps when the caller has read it (GuiLogic::NowEpochMillis); with 0 the
    // store reads it at the first change.
    void UpdateNedan(const Data& data, const QString& ShnMei, int64_t now = 0)
    {
        UpdateNedan(data, MessageKey(data), ShnMei, now);
    }
    // The same with the push's key, when the caller has made it already.
    void UpdateNedan(const Data& data, const MessageKey& key, const QString& ShnMei, int64_t now)
    {
        if (!totalFromRecords_) {
            totalDeki_ = 0;
            totalFromRecords_ = true;
        }
        if (Nedan* record = records_.FindFolded(key.Folded())) {
            // The total follows each push by its one record's change, never by a pass over every record.
            totalDeki_ -= DekiOf(*record);
            CopyNedan(*record, data, now);
            totalDeki_ += DekiOf(*record);
        } else {
            Nedan fresh;
            fresh.ToriCD = data.ToriCD();
            fresh.ShiCD = data.ShiCD();
            fresh.ShnCD = data.ShnCD();
            if constexpr (kHasGen)
                fresh.Gen = data.Gen();
            fresh.ShnMei = ShnMei;
            CopyNedan(fresh, data, now);
            totalDeki_ += DekiOf(fresh);
            records_.Add(KeyOf(data), std::move(fresh));
        }
    }

    // Drops the record of a key, and its volume from the total; nothing for a key without one.
    void Remove(QStringView key)
    {
        if (const Nedan* record = records_.Find(key)) {
            totalDeki_ -= DekiOf(*record);
            records_.Remove(key);
        }
    }

    // The record at a position counted from 1; null when there is none.
    const Nedan* GetNedan(int32_t index) const
        requires kHasGen
    {
        if (index < 1 || index > records_.Count())
            return nullptr;
        return &records_.At(index - 1).second;
    }
    const Nedan* Find(QStringView key) const { return records_.Find(key); }
    // The record of a push's key; null when there is none.
    const Nedan* Find(const MessageKey& key) const { return records_.FindFolded(key.Folded()); }
    const Records& GetCurrentNedan() const { return records_; }
    // The total volume; a total beyond the currency range takes the range's end.
    int64_t GetCurrentTotalDeki() const
    {
        constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
        constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
        return totalDeki_ > kMax ? kMax : totalDeki_ < kMin ? kMin : static_cast<int64_t>(totalDeki_);
    }

    static QString KeyOf(const Data& data)
    {
        if constexpr (kHasGen)
            return data.ToriCD() + data.ShiCD() + data.ShnCD() + data.Gen();
        else
            return data.ToriCD() + data.ShiCD() + data.ShnCD();
    }

    // The fifteen values with their stamps; a change of the volume also stamps the current price. A value
    // that arrived as it was is left as it is, and a changed one is written into the record's own text.
    // Without a clock given (0) it is read at the first change: most pushes change few values.
    // The fields are walked at compile time, so each accessor is a direct call the compiler can inline.
    static void CopyNedan(Nedan& dest, const Data& src, int64_t now = 0)
    {
        [&]<size_t... I>(std::index_sequence<I...>) {
            (CopyField<I>(dest, src, now), ...);
        }(std::make_index_sequence<kNedanValueCount>{});
    }

private:
    using Field = const MessageText& (Data::*)() const;
    static constexpr std::array<Field, kNedanValueCount> kFields{
        &Data::ZenjitsuField, &Data::HajimariField, &Data::HajimariAsaField, &Data::TakaField,
        &Data::YasuField,     &Data::GenzaiField,   &Data::UriKehaiField,    &Data::KaiKehaiField,
        &Data::Ayumi1Field,   &Data::Ayumi2Field,   &Data::KijyunField,      &Data::TyouireField,
        &Data::DekiField,     &Data::ZenjituhiField, &Data::ZenjituhirituField};

    template <size_t I>
    Q_ALWAYS_INLINE static void CopyField(Nedan& dest, const Data& src, int64_t& now)
    {
        constexpr auto which = static_cast<NedanValue>(I);
        if (CopyValue(dest, (src.*kFields[I])(), which, now) && which == NedanValue::Deki)
            dest.SetStamp(NedanValue::Genzai, now);
    }

    // Takes the new text always; stamps only a change between two non-empty texts. True when it stamped.
    Q_ALWAYS_INLINE static bool CopyValue(Nedan& dest, const MessageText& text, NedanValue which, int64_t& now)
    {
        QString& value = dest.Text(which);
        if (!value.isEmpty() && text.Equals(value))
            return false;
        const bool changed = !text.IsEmpty() && !value.isEmpty();
        text.CopyTo(value);
        if (changed) {
            if (now == 0)
                now = GuiLogic::NowEpochMillis();
            dest.SetStamp(which, now);
        }
        return changed;
    }

    static int64_t DekiOf(const Nedan& record)
    {
        return nedan_store::LeadingCurrency(record.Value(NedanValue::Deki));
    }

    Records records_;
    // Wider than any sum of currency values the records can hold, so that adding and taking out volumes
    // never overflows; read through GetCurrentTotalDeki.
    __int128 totalDeki_ = 0;
    bool totalFromRecords_ = true;  // false after Clear: the kept total no longer sums the records
};

using NedanPool = NedanStore<NedanData>;
using FxNedanPool = NedanStore<FxNedanData>;

} // namespace larkspan
