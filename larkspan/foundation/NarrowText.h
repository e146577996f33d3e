#pragma once

#include <QString>

namespace larkspan {

// Full-width text turned into its half-width forms: full-width ASCII into ASCII, the ideographic space into
// a blank, katakana into half-width katakana with the voiced marks as characters of their own ("ガ" gives
// "ｶﾞ"). Characters without a half-width form stay as they are.
class NarrowText {
public:
    static QString Convert(const QString& text);
};

} // namespace larkspan
