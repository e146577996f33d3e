#include "larkspan/boards/NedanStore.h"

#include <charconv>
#include <cmath>

namespace larkspan::nedan_store {

int64_t LeadingCurrency(QStringView text) noexcept
{
    // The number's characters go to a small buffer on the stack: the total is recomputed on every push.
    char buffer[64];
    size_t length = 0;
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        buffer[length++] = static_cast<char>(text[i++].unicode());
    bool point = false;
    for (; i < text.size() && length < sizeof buffer; ++i) {
        const char16_t c = text[i].unicode();
        if (c >= u'0' && c <= u'9')
            buffer[length++] = static_cast<char>(c);
        else if (c == u'.' && !point) {
            buffer[length++] = '.';
            point = true;
        } else {
            break;
        }
    }
    if (length > 0 && buffer[0] == '+')
        buffer[0] = '0';
    double value = 0;
    if (std::from_chars(buffer, buffer + length, value).ec != std::errc())
        return 0;
    return static_cast<int64_t>(std::nearbyint(value * 10000.0));
}

} // namespace larkspan::nedan_store
