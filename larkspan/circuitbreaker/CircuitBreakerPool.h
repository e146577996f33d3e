#pragma once

#include "larkspan/circuitbreaker/CircuitBreakerShn.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"
#include "platform/core/KeyedCollection.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace larkspan {

class CircuitBreakerDataList;

// The breaker states of the notice window: one product per circuit-breaker master, in master order, keyed by
// ToriCD & ShiCD & ShnCD run together, each with its months keyed by the raw month (keys ignore letter
// case). A push updates the months it names and reports them, so that the window repaints just those cells.
class CircuitBreakerPool {
public:
    using Products = platform::KeyedCollection<std::unique_ptr<CircuitBreakerShn>>;
    using Masters = platform::KeyedCollection<std::shared_ptr<CircuitBreakerShnMaster>>;
    using LogFunction = std::function<void(const QString&)>;

    // log receives the notes about skipped months; by default they go to the error log.
    explicit CircuitBreakerPool(LogFunction log = {});

    // Builds the products from the masters, replacing any earlier ones; empty month entries are skipped,
    // and of a month listed twice for one product the first stays and the others are noted in the log.
    // Without masters (null) it raises the object error and keeps what it had.
    void CreateCircuitBreaker(const Masters* CircuitBreakerShnMasters);
    // Applies a push: every element that names a product and month of the pool sets that month's state.
    // Returns the months set, in the order of the push (a month named twice is listed twice); absent
    // elements and unknown products or months are skipped.
    QList<CircuitBreakerGen*> UpdateCircuitBreaker(const CircuitBreakerDataList& StdData);
    // The products themselves; null before the first CreateCircuitBreaker.
    const Products* GetCurrentCircuitBreakerDatas() const { return products_.get(); }

    // The state text shown for a pushed status: a status that holds "Circuit Breaker" loses every
    // "Circuit Breaker(" and then every ")"; any other status stays as it is.
    static QString StatusText(const QString& status);

private:
    void AddMonths(CircuitBreakerShn& product, const CircuitBreakerShnMaster& master) const;

    LogFunction log_;
    std::unique_ptr<Products> products_;
};

} // namespace larkspan
