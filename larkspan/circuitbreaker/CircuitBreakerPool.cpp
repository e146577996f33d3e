/*
 * Holds the circuit-breaker products built from the masters and applies pushed states to their
 * months. CreateCircuitBreaker replaces the whole product set. It keys each product by its three
 * codes run together and each month by its raw month text. UpdateCircuitBreaker looks pushes up by
 * the same keys and returns the months it changed, for the window to repaint.
 */
#include "larkspan/circuitbreaker/CircuitBreakerPool.h"

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ContractMonth.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "platform/core/NumberedError.h"

namespace larkspan {

namespace {

constexpr int32_t ObjectNotSet = 91;

} // namespace

// An empty log function falls back to the error log.
CircuitBreakerPool::CircuitBreakerPool(LogFunction log)
    : log_(log ? std::move(log) : LogFunction(&Common::WriteErrorLog))
{
}

void CircuitBreakerPool::CreateCircuitBreaker(const Masters* CircuitBreakerShnMasters)
{
    if (!CircuitBreakerShnMasters)
        throw platform::NumberedError(ObjectNotSet, platform::NumberedError::GeneralDescription(ObjectNotSet));
    // Built separately and swapped in only at the end, so anything raised along the way leaves the
    // earlier products in place.
    auto products = std::make_unique<Products>();
    products->Reserve(CircuitBreakerShnMasters->Count());
    for (const auto& [key, master] : *CircuitBreakerShnMasters) {
        auto product = std::make_unique<CircuitBreakerShn>();
        product->ShnMei = master->ShnMei();
        AddMonths(*product, *master);
        // UpdateCircuitBreaker looks products up by this same concatenation of codes.
        products->Add(master->ToriCD() + master->ShiCD() + master->ShnCD(), std::move(product));
    }
    products_ = std::move(products);
}

void CircuitBreakerPool::AddMonths(CircuitBreakerShn& product, const CircuitBreakerShnMaster& master) const
{
    const QStringList& gens = master.Gens();
    for (qsizetype i = 0; i < gens.size(); ++i) {
        const QString& gen = gens[i];
        if (gen.isEmpty())
            continue;
        // A server list with a repeated month keeps the first: the window and the client go on.
        if (product.GenDatas.Contains(gen)) {
            log_(QStringLiteral("CircuitBreakerShnMaster \"%1%2%3\" Gens(%4) duplicate month \"%5\"")
                     .arg(master.ToriCD(), master.ShiCD(), master.ShnCD())
                     .arg(i)
                     .arg(gen));
            continue;
        }
        auto month = std::make_unique<CircuitBreakerGen>();
        // Gen holds the short display text. GenIndex keeps the position in the master list,
        // counting skipped empty entries.
        month->Gen = ContractMonth::ShortText(gen);
        month->GenIndex = static_cast<int32_t>(i);
        // The raw month is the key, so a push naming the raw month finds this entry.
        product.AddGenData(std::move(month), gen);
    }
}

QList<CircuitBreakerGen*> CircuitBreakerPool::UpdateCircuitBreaker(const CircuitBreakerDataList& StdData)
{
    QList<CircuitBreakerGen*> touched;
    // Before the first build nothing is applied and the returned list is empty.
    if (!products_)
        return touched;
    for (const auto& element : StdData.CircuitBreakerDatas()) {
        // An absent element names nothing; the others still apply.
        if (!element)
            continue;
        std::unique_ptr<CircuitBreakerShn>* product =
            products_->Find(element->ToriCD() + element->ShiCD() + element->ShnCD());
        if (!product)
            continue;
        std::unique_ptr<CircuitBreakerGen>* month = (*product)->GenDatas.Find(element->Gen());
        if (!month)
            continue;
        (*month)->Status = StatusText(element->Status());
        touched.append(month->get());
    }
    return touched;
}

QString CircuitBreakerPool::StatusText(const QString& status)
{
    // Example: "Circuit Breaker(Stage 1)" becomes "Stage 1".
    if (!status.contains(u"Circuit Breaker"))
        return status;
    QString text = status;
    text.remove(QStringLiteral("Circuit Breaker("));
    text.remove(u')');
    return text;
}

} // namespace larkspan
