#pragma once

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace larkspan {

// The number rules of the order books: prices, quantities and ticks arrive and sit in cells as text, and
// every computation reads them here, never through the user's locale.
class LadderNumber {
public:
    // A decimal number with blanks around it and an optional sign ("+" included); nothing for any other text.
    static std::optional<double> Parse(QStringView text);
    // The same, 0 for a text that is not a number.
    static double OrZero(QStringView text) { return Parse(text).value_or(0.0); }
    // The number its leading characters spell (after blanks): "12abc" gives 12, "abc" 0.
    static double Leading(QStringView text);
    // True for a text that reads as a number other than 0.
    static bool IsNonZero(QStringView text);
    // True for a text that, trimmed, is "0" or empty: a value the store never stamps.
    static bool IsZeroOrEmpty(QStringView text);
    // The shortest decimal text of a number, never with an exponent ("1234567.5", "0.5", "-3").
    static QString Shortest(double value);
    // The most decimals a price text carries.
    static constexpr int MaxDecimals = 15;

    // A price in the ladder's format for the tick, at least one integer digit and no grouping. The eight
    // ticks of the format table ("0.0001" to "0.5") give their fixed decimals and a further one only when it is
    // not 0; any other tick, and a price those would round, gives at least the tick's decimals and as many
    // more as the price needs: a shown price is never a rounded one.
    static QString FormatNedanByTani(double price, const QString& NedanTani);
    // The decimals of a tick text without its trailing zeros ("0.25" 2, "2.50" 1, "5" 0); 0 for a text that
    // is not a number.
    static int TickDecimals(QStringView tick);
    // The same for a price text; a text that is not a number comes back as it is.
    static QString FormatNedanText(const QString& text, const QString& NedanTani);
    // A positive whole number of units as a quantity ("3", " 12 "); nothing for "0", "-1", "1.5" or "abc".
    static std::optional<int32_t> PositiveQuantity(QStringView text);
};

} // namespace larkspan
