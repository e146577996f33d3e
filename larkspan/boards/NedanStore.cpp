#include "larkspan/boards/NedanStore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace larkspan::nedan_store {

namespace {

// More integer digits than any double holds: the number is beyond every use on a board.
constexpr qsizetype kMaxIntegerDigits = 310;

} // namespace

double LeadingDecimal(QStringView text) noexcept
{
    // The number's characters go to a buffer on the stack: the total is recomputed on every push.
    char buffer[512];
    size_t length = 0;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';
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
    // A number beyond the currency range takes the range's end: outside numbers never overflow.
    const double value = LeadingDecimal(text) * 10000.0;
    if (value >= 0x1p63)
        return std::numeric_limits<int64_t>::max();
    if (value < -0x1p63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(std::nearbyint(value));
}

} // namespace larkspan::nedan_store
