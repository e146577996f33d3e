/*
 * Gives a breaker month its row text, taken from its product, and a two-line text form.
 */
#include "larkspan/circuitbreaker/CircuitBreakerGen.h"

#include "larkspan/circuitbreaker/CircuitBreakerShn.h"

namespace larkspan {

QString CircuitBreakerGen::CurRow() const
{
    // A month with no product attached reports row "0".
    return QString::number(ShnData ? ShnData->CurRow : 0);
}

QString CircuitBreakerGen::ToString() const
{
    // GenIndex and CurCol are left out; each line ends in CR LF.
    return QStringLiteral("(限月) Gen = \"") + Gen + QStringLiteral("\"\r\n(ステータス) Status = \"") + Status
           + QStringLiteral("\"\r\n");
}

} // namespace larkspan
