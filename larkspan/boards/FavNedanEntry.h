#pragma once

#include <QString>
#include <optional>

namespace larkspan {

// One favourite as the settings keep it: "ToriCD,ShiCD,ShnCD,Gen,ShnMei,Width". The four codes and the
// width hold no ","; a product name may, so the name is whatever stands between the fourth and the last
// field, and names written before that rule read the same. A value of five fields is a favourite of the
// default width; the width is read as a decimal number ("abc" reads 0). Line breaks and tabs in a name are
// written as blanks, since a settings value is one line and a tab would start a key.
struct FavNedanEntry {
    QString ToriCD;
    QString ShiCD;
    QString ShnCD;
    QString Gen;
    QString ShnMei;
    QString Width;

    static constexpr const char16_t* DefaultWidth = u"10";

    // Null for a value of fewer than five fields.
    static std::optional<FavNedanEntry> Parse(const QString& value);
    QString ToText() const;
    // The codes run together: the key the price-board masters and the subscriptions use.
    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }
};

} // namespace larkspan
