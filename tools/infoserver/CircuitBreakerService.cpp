#include "tools/infoserver/CircuitBreakerService.h"

#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataList.h"
#include "larkspan/messages/circuitbreaker/EndGetCircuitBreakerRequest.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreaker.h"
#include "larkspan/messages/circuitbreaker/GetCircuitBreakerReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "tools/infoserver/InfoSession.h"

#include <QObject>
#include <QTimer>
#include <algorithm>

namespace larkspan {

namespace {

using Masters = QList<std::shared_ptr<CircuitBreakerShnMaster>>;

const QString InForce = QStringLiteral("Circuit Breaker(60秒後終了)");

// The masters one roll later: each product's run of months moves on by one of the months its other masters
// list, losing its first entry and gaining the listed month after its last one. A run with no listed month
// after it starts again from the months first served, so that the notices name listed months only, however
// long the server runs.
Masters Rolled(const Masters& masters, const Masters& served, const MasterFixtures& fixtures)
{
    Masters rolled;
    for (qsizetype i = 0; i < masters.size(); ++i) {
        const CircuitBreakerShnMaster& master = *masters[i];
        const QStringList listed = fixtures.ListedMonths(master.ToriCD(), master.ShiCD(), master.ShnCD());
        QStringList gens = master.Gens();
        QString last;
        for (const QString& gen : std::as_const(gens))
            last = gen.isEmpty() ? last : gen;
        const auto after = std::upper_bound(listed.cbegin(), listed.cend(), last);
        if (after == listed.cend()) {
            rolled.append(served[i]);
            continue;
        }
        auto next = std::make_shared<CircuitBreakerShnMaster>();
        next->SetToriCD(master.ToriCD());
        next->SetShiCD(master.ShiCD());
        next->SetShnCD(master.ShnCD());
        next->SetShnMei(master.ShnMei());
        if (!gens.isEmpty())
            gens.removeFirst();
        gens.append(*after);
        next->SetGens(gens);
        rolled.append(next);
    }
    return rolled;
}

// One element of a push: the product's codes, the month and the state.
template <typename Codes>
std::shared_ptr<CircuitBreakerData> Breaker(const Codes& codes, const QString& gen, const QString& status = {})
{
    auto data = std::make_shared<CircuitBreakerData>();
    data->SetToriCD(codes.ToriCD());
    data->SetShiCD(codes.ShiCD());
    data->SetShnCD(codes.ShnCD());
    data->SetGen(gen);
    data->SetStatus(status);
    return data;
}

// The breaker pushes of one connection and the masters it is served; it goes with the connection.
class Feed : public QObject {
public:
    Feed(InfoSession& session, QObject* connection, std::shared_ptr<const MasterFixtures> fixtures,
         CircuitBreakerService::Settings settings)
        : QObject(connection), session_(session), fixtures_(std::move(fixtures)),
          masters_(fixtures_->All().CircuitBreakerShnMasterDatas()), settings_(settings)
    {
        connect(&pushTimer_, &QTimer::timeout, this, [this] { Push(); });
        connect(&rollTimer_, &QTimer::timeout, this, [this] { Roll(); });
    }

    const Masters& CurrentMasters() const { return masters_; }

    void Start()
    {
        if (settings_.Period > 0 && !pushTimer_.isActive())
            pushTimer_.start(int(settings_.Period * 1000));
        if (settings_.Roll > 0 && !rollTimer_.isActive())
            rollTimer_.start(int(settings_.Roll * 1000));
    }

    void Stop()
    {
        pushTimer_.stop();
        rollTimer_.stop();
    }

private:
    // A push lifts the breaker the one before put in force, or puts one in force: on the products in turn,
    // and on each product's months from one round to the next.
    void Push()
    {
        if (session_.Silent || masters_.isEmpty())
            return;
        std::shared_ptr<CircuitBreakerData> data;
        if (inForce_) {
            data = Breaker(*inForce_, inForce_->Gen());
            inForce_.reset();
        } else {
            const CircuitBreakerShnMaster& master = *masters_[next_ % masters_.size()];
            QStringList months = master.Gens();
            months.removeAll(QString());
            const qsizetype round = next_++ / masters_.size();
            if (months.isEmpty())
                return;
            inForce_ = Breaker(master, months[round % months.size()]);
            data = Breaker(*inForce_, inForce_->Gen(), InForce);
        }
        auto list = std::make_shared<CircuitBreakerDataList>();
        list->SetCircuitBreakerDatas({data});
        session_.Send(list);
    }

    void Roll()
    {
        if (session_.Silent)
            return;
        masters_ = Rolled(masters_, fixtures_->All().CircuitBreakerShnMasterDatas(), *fixtures_);
        session_.Send(std::make_shared<CircuitBreakerDataClearNotify>());
    }

    InfoSession& session_;
    std::shared_ptr<const MasterFixtures> fixtures_;
    Masters masters_;
    CircuitBreakerService::Settings settings_;
    QTimer pushTimer_;
    QTimer rollTimer_;
    qsizetype next_ = 0;
    std::shared_ptr<CircuitBreakerData> inForce_;
};

const QString FeedName = QStringLiteral("CircuitBreakerFeed");

Feed* FindFeed(InfoSession& session)
{
    auto* connection = dynamic_cast<QObject*>(&session);
    return connection ? static_cast<Feed*>(connection->findChild<QObject*>(FeedName, Qt::FindDirectChildrenOnly))
                      : nullptr;
}

} // namespace

void CircuitBreakerService::Register(RequestTable& table, std::shared_ptr<const MasterFixtures> fixtures,
                                     Settings settings)
{
    table.Add(GetCircuitBreaker::kDataType, [fixtures, settings](const brindle::StandardData&, InfoSession& session) {
        session.Send(std::make_shared<GetCircuitBreakerReply>());
        Feed* feed = FindFeed(session);
        if (!feed) {
            feed = new Feed(session, dynamic_cast<QObject*>(&session), fixtures, settings);
            feed->setObjectName(FeedName);
        }
        feed->Start();
    });
    table.Add(EndGetCircuitBreakerRequest::kDataType, [](const brindle::StandardData&, InfoSession& session) {
        if (Feed* feed = FindFeed(session))
            feed->Stop();
    });
    // After a roll the connection's masters are the rolled ones.
    table.Add(GetCircuitBreakerShnMaster::kDataType, [fixtures](const brindle::StandardData&, InfoSession& session) {
        auto reply = std::make_shared<GetCircuitBreakerShnMasterReply>();
        const Feed* feed = FindFeed(session);
        reply->SetCircuitBreakerShnMasterDatas(feed ? feed->CurrentMasters()
                                                    : fixtures->All().CircuitBreakerShnMasterDatas());
        session.Send(reply);
    });
}

} // namespace larkspan
