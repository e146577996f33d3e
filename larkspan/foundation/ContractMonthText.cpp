#include "larkspan/foundation/ContractMonthText.h"

#include <algorithm>

namespace larkspan {

QString ContractMonthText::Long(const QString& gen)
{
    if (gen.isEmpty())
        return gen;
    for (QChar c : gen) {
        if (c < u'0' || c > u'9')
            return gen;
    }
    // The number's digits: leading zeros beyond the six places go, missing ones come.
    qsizetype first = 0;
    while (first < gen.size() - 6 && gen[first] == u'0')
        ++first;
    QString digits = gen.mid(first);
    digits = QString(6 - std::min<qsizetype>(6, digits.size()), u'0') + digits;
    return digits.left(digits.size() - 2) + u'/' + digits.right(2);
}

} // namespace larkspan
