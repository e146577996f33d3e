#pragma once

#include <QString>

namespace larkspan {

// The number at the start of a text as the settings' numeric setters read it: blanks anywhere in the text are
// skipped, then an optional sign, digits with at most one decimal point and an optional exponent ("E" or "D");
// reading stops at the first other character. A text that does not start with a number gives 0.
class LeadingNumber {
public:
    static double Read(const QString& text);
};

} // namespace larkspan
