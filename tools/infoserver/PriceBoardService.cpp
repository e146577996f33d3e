#include "tools/infoserver/PriceBoardService.h"

#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/FxNedanDataClearNotify.h"
#include "larkspan/messages/boards/FxNedanDataExecutedNotify.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetFxNedanReply.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/GetNedanReply.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/boards/NedanDataExecutedNotify.h"
#include "tools/infoserver/InfoSession.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace larkspan {

namespace {

// One subscribed contract and the values it shows; prices in whole units, moved by a step each push.
struct Contract {
    QString ToriCD, ShiCD, ShnCD, Gen;
    bool fx = false;
    int64_t base = 0;
    int64_t price = 0;
    int64_t high = 0;
    int64_t low = 0;
    int64_t volume = 0;
    uint32_t seed = 0;

    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }

    void Move()
    {
        seed = seed * 1103515245u + 12345u;
        const int64_t step = int64_t((seed >> 16) % 5) - 2;
        price = std::max<int64_t>(1, price + step);
        high = std::max(high, price);
        low = std::min(low, price);
        volume += (seed >> 8) % 7 + 1;
    }

    template <typename Data>
    std::shared_ptr<Data> Values() const
    {
        auto data = std::make_shared<Data>();
        data->SetToriCD(ToriCD);
        data->SetShiCD(ShiCD);
        data->SetShnCD(ShnCD);
        if constexpr (requires { data->SetGen(Gen); })
            data->SetGen(Gen);
        const int64_t change = price - base;
        data->SetZenjitsu(QString::number(base));
        data->SetHajimari(QString::number(base + 1));
        data->SetTaka(QString::number(high));
        data->SetYasu(QString::number(low));
        data->SetGenzai(QString::number(price));
        data->SetUriKehai(QString::number(price + 1));
        data->SetKaiKehai(QString::number(price - 1));
        data->SetAyumi1(QString::number(price));
        data->SetKijyun(QString::number(base));
        data->SetDeki(QString::number(volume));
        data->SetZenjituhi(QString::number(change));
        data->SetZenjituhiritu(QString::number(double(change) * 100.0 / double(base), 'f', 2));
        return data;
    }
};

// The subscriptions of one connection; it goes with the connection.
class Feed : public QObject {
public:
    Feed(InfoSession& session, QObject* connection, PriceBoardService::Settings settings)
        : QObject(connection), session_(session), settings_(settings)
    {
        // Up to 200 a second each push has a tick of its own; above, a tick every 5 ms sends its share.
        rate_ = std::max(1, settings.Rate);
        timer_.setInterval(rate_ > 200 ? 5 : 1000 / rate_);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    }

    void Subscribe(Contract contract)
    {
        const QString key = contract.Key();
        if (!index_.contains(key)) {
            index_.insert(key, contracts_.size());
            contracts_.push_back(std::move(contract));
        }
        Push(contracts_[size_t(index_.value(key))]);
        if (!timer_.isActive())
            timer_.start();
        if (settings_.ClearAfter > 0 && !clearDue_) {
            clearDue_ = true;
            QTimer::singleShot(settings_.ClearAfter * 1000, this, [this] {
                session_.Send(std::make_shared<NedanDataClearNotify>());
                session_.Send(std::make_shared<FxNedanDataClearNotify>());
            });
        }
    }

    void End(const QString& key)
    {
        const auto at = index_.find(key);
        if (at == index_.end())
            return;
        contracts_.erase(contracts_.begin() + *at);
        index_.clear();
        for (size_t i = 0; i < contracts_.size(); ++i)
            index_.insert(contracts_[i].Key(), qsizetype(i));
        if (contracts_.empty())
            timer_.stop();
    }

private:
    void Tick()
    {
        // Each 5 ms tick earns rate / 200 pushes; the remainder carries over, so the rate holds exactly.
        int batch = 1;
        if (rate_ > 200) {
            credit_ += rate_;
            batch = credit_ / 200;
            credit_ %= 200;
        }
        for (int i = 0; i < batch; ++i) {
            if (contracts_.empty() || session_.Silent)
                return;
            next_ = next_ % contracts_.size();
            Contract& contract = contracts_[next_++];
            contract.Move();
            Push(contract);
        }
    }

    void Push(const Contract& contract)
    {
        if (contract.fx)
            session_.Send(contract.Values<FxNedanData>());
        else
            session_.Send(contract.Values<NedanData>());
    }

    InfoSession& session_;
    PriceBoardService::Settings settings_;
    QTimer timer_;
    std::vector<Contract> contracts_;
    QHash<QString, qsizetype> index_;
    size_t next_ = 0;
    int rate_ = 1;
    int credit_ = 0;
    bool clearDue_ = false;
};

Feed& FeedOf(InfoSession& session, PriceBoardService::Settings settings)
{
    // The feed is a child of the connection, found by its name.
    static const QString name = QStringLiteral("PriceBoardFeed");
    auto* connection = dynamic_cast<QObject*>(&session);
    QObject* found = connection ? connection->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (found)
        return *static_cast<Feed*>(found);
    auto* feed = new Feed(session, connection, settings);
    feed->setObjectName(name);
    return *feed;
}

// Starting values that differ between contracts but stay the same from run to run.
Contract Start(const QString& tori, const QString& shi, const QString& shn, const QString& gen, bool fx)
{
    Contract contract{tori, shi, shn, gen, fx};
    contract.seed = uint32_t(qHash(contract.Key(), 7));
    contract.base = fx ? 100 + contract.seed % 60 : 1000 + contract.seed % 9000;
    contract.price = contract.high = contract.low = contract.base;
    return contract;
}

} // namespace

void PriceBoardService::Register(RequestTable& table, Settings settings)
{
    table.Add(GetNedan::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetNedan&>(message);
        auto reply = std::make_shared<GetNedanReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        reply->SetGen(request.Gen());
        session.Send(reply);
        FeedOf(session, settings)
            .Subscribe(Start(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen(), false));
    });
    table.Add(GetFxNedan::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetFxNedan&>(message);
        auto reply = std::make_shared<GetFxNedanReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        session.Send(reply);
        FeedOf(session, settings).Subscribe(Start(request.ToriCD(), request.ShiCD(), request.ShnCD(), {}, true));
    });
    table.Add(EndGetNedanRequest::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const EndGetNedanRequest&>(message);
        FeedOf(session, settings).End(request.ToriCD() + request.ShiCD() + request.ShnCD() + request.Gen());
    });
    table.Add(EndGetFxNedanRequest::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const EndGetFxNedanRequest&>(message);
        FeedOf(session, settings).End(request.ToriCD() + request.ShiCD() + request.ShnCD());
    });
    table.Add(NedanDataExecutedNotify::kDataType, [](const brindle::StandardData&, InfoSession&) {});
    table.Add(FxNedanDataExecutedNotify::kDataType, [](const brindle::StandardData&, InfoSession&) {});
}

} // namespace larkspan
