#pragma once

#include <QString>
#include <cstdint>

namespace tidewell {

// The number at the start of a list field, as the lists have always been read: blanks, tabs and line feeds
// anywhere are skipped; then an optional sign, digits with one decimal point and an exponent ("E" or "D"),
// or &H hexadecimal or &O octal digits (16-bit values up to FFFF, 32-bit ones above, as the runtime's
// literals). Reading stops at the first other character; no number gives 0. The value is rounded half to
// even, and one outside the 32-bit range gives 0.
class ListNumber {
public:
    static int32_t Read(const QString& field);

private:
    static int32_t ReadRadix(const QString& digits, int radix);
};

} // namespace tidewell
