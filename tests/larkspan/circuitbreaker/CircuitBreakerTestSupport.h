/*
 * Builders for the circuit breaker pool tests. Master fills in one product master. Collect keys a
 * list of masters by their joined codes, in list order. ThreeProducts is the standard set of
 * masters. Push turns a list of Element values, with nullopt for absent ones, into the data list
 * that UpdateCircuitBreaker reads.
 */
#pragma once

#include "larkspan/circuitbreaker/CircuitBreakerPool.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/masters/CircuitBreakerShnMaster.h"

#include <QStringList>
#include <memory>
#include <optional>

namespace larkspan::test {

using namespace Qt::Literals::StringLiterals;

// Sets each code, the product name and the list of months on a new master. Empty entries in Gens
// are kept as they are given.
inline std::shared_ptr<CircuitBreakerShnMaster> Master(const QString& ToriCD, const QString& ShiCD,
                                                       const QString& ShnCD, const QString& ShnMei,
                                                       const QStringList& Gens)
{
    auto master = std::make_shared<CircuitBreakerShnMaster>();
    master->SetToriCD(ToriCD);
    master->SetShiCD(ShiCD);
    master->SetShnCD(ShnCD);
    master->SetShnMei(ShnMei);
    master->SetGens(Gens);
    return master;
}

// The key is the three codes run together, for example "01" + "1" + "11" = "01111". Masters are
// added in list order, which is the order the pool's products follow.
inline std::shared_ptr<CircuitBreakerPool::Masters>
Collect(const QList<std::shared_ptr<CircuitBreakerShnMaster>>& records)
{
    auto masters = std::make_shared<CircuitBreakerPool::Masters>();
    for (const auto& record : records)
        masters->Add(record->ToriCD() + record->ShiCD() + record->ShnCD(), record);
    return masters;
}

// Gold with two months, platinum with an empty entry before its months, and the mini contract with three.
inline std::shared_ptr<CircuitBreakerPool::Masters> ThreeProducts()
{
    // The keys are "01111", "01112" and "021N225M". The mini contract's exchange "02" is why an
    // element needs ToriCD "02" to reach it.
    return Collect({Master(u"01"_s, u"1"_s, u"11"_s, u"金"_s, {u"202612"_s, u"202702"_s}),
                    Master(u"01"_s, u"1"_s, u"12"_s, u"白金"_s, {QString(), u"202702"_s, u"202704"_s}),
                    Master(u"02"_s, u"1"_s, u"N225M"_s, u"日経225mini"_s,
                           {u"202612"_s, u"202701"_s, u"202702"_s})});
}

// One element of a push; the codes "01", "1", ShnCD.
struct Element {
    // Matched against a master's ShnCD.
    QString ShnCD;
    // The raw month, as in "202612".
    QString Gen;
    // The state text, where an empty string lifts the breaker.
    QString Status;
    // Defaults to exchange "01". A case sets "02" to reach the mini contract or to miss the gold
    // product.
    QString ToriCD = u"01"_s;
};

// A push of the elements in order; nullopt stands for an absent element.
inline std::shared_ptr<CircuitBreakerDataList> Push(const QList<std::optional<Element>>& elements)
{
    // Absent elements sit in this list as null pointers in their push positions.
    QList<std::shared_ptr<CircuitBreakerData>> datas;
    for (const auto& element : elements) {
        if (!element) {
            // A null entry keeps its place in the push order, so the tests can check that the
            // elements after it still apply.
            datas.append(nullptr);
            continue;
        }
        auto data = std::make_shared<CircuitBreakerData>();
        data->SetToriCD(element->ToriCD);
        // The market code is always "1", as it is for every master in ThreeProducts.
        data->SetShiCD(u"1"_s);
        data->SetShnCD(element->ShnCD);
        data->SetGen(element->Gen);
        data->SetStatus(element->Status);
        datas.append(data);
    }
    // The data list holds the elements in the order given.
    auto list = std::make_shared<CircuitBreakerDataList>();
    list->SetCircuitBreakerDatas(datas);
    return list;
}

} // namespace larkspan::test
