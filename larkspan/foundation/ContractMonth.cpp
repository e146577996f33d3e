/*
 * Formats a contract month's last four characters as "YY/MM"; a short "12" gives "12/".
 */
#include "larkspan/foundation/ContractMonth.h"

namespace larkspan {

QString ContractMonth::ShortText(const QString& gen)
{
    if (gen.isEmpty())
        return {};
    const QString tail = gen.right(4);
    return tail.left(2) + u'/' + tail.mid(2, 2);
}

} // namespace larkspan
