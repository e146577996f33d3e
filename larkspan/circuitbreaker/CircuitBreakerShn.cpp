/*
 * Links each added month back to its product and formats the product's name as one line of text.
 */
#include "larkspan/circuitbreaker/CircuitBreakerShn.h"

namespace larkspan {

void CircuitBreakerShn::AddGenData(std::unique_ptr<CircuitBreakerGen> GenData, const QString& key)
{
    GenData->ShnData = this;
    GenDatas.Add(key, std::move(GenData));
}

QString CircuitBreakerShn::ToString() const
{
    return QStringLiteral("(商品名) ShnMei = \"") + ShnMei + QStringLiteral("\"\r\n");
}

} // namespace larkspan
