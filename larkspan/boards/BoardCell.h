#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>

namespace larkspan {

// What the three price boards write into a value cell.
class BoardCell {
public:
    static constexpr uint32_t Blue = 16711680;
    static constexpr uint32_t Black = 0;
    static constexpr uint32_t Red = 255;
    // A value is drawn red this long after its change (milliseconds times 10000).
    static constexpr int64_t FreshFor = 3000LL * 10000;

    // Red while the change stamp is at most three seconds old, the base colour otherwise.
    static uint32_t TextColor(int64_t stamp, int64_t now, uint32_t base)
    {
        return now - stamp <= FreshFor ? Red : base;
    }
    // A numeric text of value 0 shows as an empty cell; any other text as it is.
    static QString Text(const QString& text);
    // The change from the previous day with its sign: "+" unless it is negative, empty or "0".
    static QString SignedChange(const QString& change);
    // The last four characters of a contract month "YYYYMM" as "YY/MM"; empty for an empty month.
    static QString MonthHeader(const QString& gen);
    // The leading decimal number of a text in its shortest fixed form ("abc" and "" give "0", "1.50" "1.5",
    // ".5" "0.5"); "inf" or "-inf" for a number with more digits than any double holds.
    static QString DecimalText(QStringView text);
    // A currency value (times 10000) as a decimal number without trailing zeros: 35000 gives "3.5".
    static QString CurrencyText(int64_t currency);
    // The caption's update time, "HH:MM:SS" of the local clock at a wall-clock stamp (milliseconds since
    // 1970 times 10000, as GuiLogic::NowEpochMillis gives it).
    static QString TimeText(int64_t stamp);
};

} // namespace larkspan
