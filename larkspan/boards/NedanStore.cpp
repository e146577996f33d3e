#include "larkspan/boards/NedanStore.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <optional>

namespace larkspan::nedan_store {

namespace {

// More integer digits than any double holds: the number is beyond every use on a board.
constexpr qsizetype kMaxIntegerDigits = 310;

// Moves `i` past the leading blanks and an optional sign; true when the sign is a minus.
bool SkipToDigits(QStringView text, qsizetype& i) noexcept
{
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        return text[i++] == u'-';
    return false;
}

// A whole number of at most this many digits times 10000 stays below 2^53, so its double is exact.
constexpr qsizetype kMaxExactWholeDigits = 11;

// The value of a text that is a whole number (blanks, an optional sign, at most kMaxExactWholeDigits digits
// and no fraction after them), as LeadingDecimal reads it; nothing for any other text.
std::optional<int64_t> LeadingWholeNumber(QStringView text) noexcept
{
    qsizetype i = 0;
    const bool negative = SkipToDigits(text, i);
    const qsizetype first = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (i - first == kMaxExactWholeDigits)
            return std::nullopt;
        value = value * 10 + (text[i].unicode() - u'0');
    }
    if (i == first || (i < text.size() && text[i] == u'.'))
        return std::nullopt;
    return negative ? -value : value;
}

} // namespace

double LeadingDecimal(QStringView text) noexcept
{
    // The number's characters go to a buffer on the stack: the total is recomputed on every push.
    char buffer[512];
    size_t length = 0;
    qsizetype i = 0;
    const bool negative = SkipToDigits(text, i);
    // Leading zeros carry nothing; the digits after them decide the magnitude.
    bool digits = false;
    while (i < text.size() && text[i] == u'0') {
        ++i;
        digits = true;
    }
    qsizetype integerDigits = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        if (++integerDigits > kMaxIntegerDigits)
            return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        buffer[length++] = static_cast<char>(text[i].unicode());
    }
    digits = digits || integerDigits > 0;
    if (length == 0)
        buffer[length++] = '0';
    if (i < text.size() && text[i] == u'.') {
        buffer[length++] = '.';
        // Fraction digits past the buffer are below a double's precision.
        for (++i; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            digits = true;
            if (length < sizeof buffer)
                buffer[length++] = static_cast<char>(text[i].unicode());
        }
    }
    if (!digits)
        return 0;
    double value = 0;
    const auto result = std::from_chars(buffer, buffer + length, value);
    if (result.ec == std::errc::result_out_of_range)
        value = integerDigits > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    else if (result.ec != std::errc())
        return 0;
    return negative && value != 0 ? -value : value;
}

int64_t LeadingCurrency(QStringView text) noexcept
{
    // A volume is mostly a whole number: read without the conversion of a decimal, to the same value.
    if (const std::optional<int64_t> whole = LeadingWholeNumber(text))
        return *whole * 10000;
    // A number beyond the currency range takes the range's end: outside numbers never overflow.
    const double value = LeadingDecimal(text) * 10000.0;
    if (value >= 0x1p63)
        return std::numeric_limits<int64_t>::max();
    if (value < -0x1p63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(value));
}

} // namespace larkspan::nedan_store
