#pragma once

#include <QString>
#include <array>
#include <cstdint>

namespace larkspan {

// The fifteen display values of a price board, in the order of the pushes that carry them.
enum class NedanValue : uint8_t {
    Zenjitsu,
    Hajimari,
    HajimariAsa,
    Taka,
    Yasu,
    Genzai,
    UriKehai,
    KaiKehai,
    Ayumi1,
    Ayumi2,
    Kijyun,
    Tyouire,
    Deki,
    Zenjituhi,
    Zenjituhiritu,
};
inline constexpr size_t kNedanValueCount = 15;

// The display record of one product and contract month on a board: the codes, the product name the board
// gave when the record was made, each value as the text that arrived, and for each value the clock of its
// latest change (milliseconds since 1970 times 10000; 0 until the first change was seen, which reads as a
// change long ago).
class Nedan {
public:
    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString Gen;
    QString ShnMei;

    const QString& Value(NedanValue which) const { return values_[Index(which)]; }
    void SetValue(NedanValue which, QString text) { values_[Index(which)] = std::move(text); }
    // The value's own text, for writing a new one into its storage.
    QString& Text(NedanValue which) { return values_[Index(which)]; }
    int64_t Stamp(NedanValue which) const { return stamps_[Index(which)]; }
    void SetStamp(NedanValue which, int64_t stamp) { stamps_[Index(which)] = stamp; }

    // One line per field, "(label) Name = "value"" and CR LF, for inspection.
    QString ToString() const;

private:
    static constexpr size_t Index(NedanValue which) { return static_cast<size_t>(which); }

    std::array<QString, kNedanValueCount> values_;
    std::array<int64_t, kNedanValueCount> stamps_{};
};

} // namespace larkspan
