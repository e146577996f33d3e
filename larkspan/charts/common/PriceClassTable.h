#pragma once

#include <QList>
#include <QString>
#include <cstdint>

namespace larkspan {

// How each price class ("NEDANKBN") of a chart is scaled, captioned and shown. Every chart kind hands its
// own table to its pool (margins), ladder (grid units) and texts; Exchange() and Fx() are the two in use.
class PriceClassTable {
public:
    // A price of the class is shown divided by 10^Shift with Decimals decimals; a class that labels only round
    // values shows nothing unless the text ends in "0".
    struct PriceClass {
        QString NedanKbn;
        int32_t Margin = 0;     // widening of the price scale around the extremes
        int32_t GridUnit = 0;   // one displayed unit, the grid's smallest step
        int32_t Shift = 0;
        int32_t Decimals = 0;
        bool OnlyEndingInZero = false;
    };

    // Price ladders pad their texts to six bytes (an emptied text becomes six blanks); read-outs do not.
    enum class Padding { Padded, Plain };
    static constexpr int32_t PaddedBytes = 6;

    QList<PriceClass> Classes;
    PriceClass OtherClass;  // for a class not in the table

    // The whole class text is compared: "01" is not "1".
    const PriceClass& ClassOf(const QString& nedanKbn) const;
    // Integer-exact: the dropped digits are rounded half away from zero.
    QString Text(const QString& nedanKbn, int64_t price, Padding padding) const;

    // Exchange classes "1" to "4"; any other class is shown like "2" with margin 100.
    static const PriceClassTable& Exchange();
    // The exchange classes (class "1" with margin 1000) and "5" (/1000, three decimals) and "6" (/10000, four
    // decimals), both with grid unit 1 and margin 1.
    static const PriceClassTable& Fx();
};

} // namespace larkspan
