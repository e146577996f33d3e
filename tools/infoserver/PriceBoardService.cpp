/*
 * Serves price-board subscriptions for exchange contracts (GetNedan) and FX contracts
 * (GetFxNedan), all through one Feed per connection. Each subscription is answered with its reply.
 * Then a Contract with the model's walk and a fresh DayTally joins the feed, which pushes its
 * values at once and then, on a timer, one contract per push in turn until an end request removes
 * it. Every push first advances the tally to the model's present and then reads all values from
 * the walk and tally. If ClearAfter is set, one clear notice of each kind follows some seconds
 * after the feed's first subscription.
 */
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
#include "tools/infoserver/DayTally.h"
#include "tools/infoserver/InfoSession.h"
#include "tools/infoserver/PriceModel.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <vector>

namespace larkspan {

namespace {

// One subscribed contract and the values it shows, read from its walk at the model's present: today's open,
// extremes and volume so far, the present price and yesterday's close.
struct Contract {
    // Gen stays empty for an FX contract.
    QString ToriCD, ShiCD, ShnCD, Gen;
    // Decides at push time whether FxNedanData or NedanData is sent.
    bool fx = false;
    PriceWalk walk;
    // Advanced in Push before each read, so High, Low and Volume cover the day up to that push.
    DayTally day;

    // Plain concatenation. The end handlers build the same string from their requests, and an FX
    // contract's empty Gen adds nothing.
    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }

    template <typename Data>
    std::shared_ptr<Data> Values(int64_t now) const
    {
        auto data = std::make_shared<Data>();
        data->SetToriCD(ToriCD);
        data->SetShiCD(ShiCD);
        data->SetShnCD(ShnCD);
        // Set only when the data class has a SetGen that takes the Gen string.
        if constexpr (requires { data->SetGen(Gen); })
            data->SetGen(Gen);
        const int64_t base = walk.PreviousClose();
        const int64_t price = walk.At(now);
        const int64_t change = price - base;
        data->SetZenjitsu(walk.Text(base));
        // The open is the walk's price at time zero.
        data->SetHajimari(walk.Text(walk.At(0)));
        data->SetTaka(walk.Text(day.High()));
        data->SetYasu(walk.Text(day.Low()));
        data->SetGenzai(walk.Text(price));
        // The sell quote sits one tick above the present price and the buy quote one tick below.
        data->SetUriKehai(walk.Text(price + walk.Tick()));
        data->SetKaiKehai(walk.Text(price - walk.Tick()));
        data->SetAyumi1(walk.Text(price));
        data->SetKijyun(walk.Text(base));
        data->SetDeki(QString::number(day.Volume()));
        data->SetZenjituhi(walk.Text(change));
        // Example: base 1000 and price 1025 give a change of 25 and the text "2.50".
        data->SetZenjituhiritu(QString::number(double(change) * 100.0 / double(base), 'f', 2));
        return data;
    }
};

// The subscriptions of one connection; it goes with the connection.
class Feed : public QObject {
public:
    // Parented to the connection, so Qt deletes the feed with it.
    Feed(InfoSession& session, QObject* connection, PriceBoardService::Settings settings,
         std::shared_ptr<const PriceModel> model)
        : QObject(connection), session_(session), settings_(settings), model_(std::move(model))
    {
        // Up to 200 a second each push has a tick of its own; above, a tick every 5 ms sends its share.
        rate_ = std::max(1, settings.Rate);
        timer_.setInterval(rate_ > 200 ? 5 : 1000 / rate_);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    }

    // A repeated key keeps the existing contract and pushes it again. The timer starts with the
    // first subscription.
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
        // clearDue_ is never reset, so a feed schedules at most one clear, on its first
        // subscription.
        if (settings_.ClearAfter > 0 && !clearDue_) {
            clearDue_ = true;
            // The feed is the context, so Qt drops the call if the feed is destroyed first. Both
            // kinds of notice go out whichever kinds are subscribed.
            QTimer::singleShot(settings_.ClearAfter * 1000, this, [this] {
                session_.Send(std::make_shared<NedanDataClearNotify>());
                session_.Send(std::make_shared<FxNedanDataClearNotify>());
            });
        }
    }

    // An unknown key is ignored. Erasing shifts the later entries, so the index is rebuilt, and
    // the timer stops when no contracts are left.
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
    // Example: Rate 300 pushes 1, then 2, on successive 5 ms ticks, which is 300 a second.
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
            // While the session is silent, the remaining pushes of the batch are dropped.
            if (contracts_.empty() || session_.Silent)
                return;
            // Wrapped on each use because End may have shrunk the list.
            next_ = next_ % contracts_.size();
            Push(contracts_[next_++]);
        }
    }

    void Push(Contract& contract)
    {
        // The model's present is taken per walk, and the tally is advanced before Values reads it.
        const int64_t now = model_->Now(contract.walk);
        contract.day.Advance(contract.walk, now);
        if (contract.fx)
            session_.Send(contract.Values<FxNedanData>(now));
        else
            session_.Send(contract.Values<NedanData>(now));
    }

    InfoSession& session_;
    PriceBoardService::Settings settings_;
    std::shared_ptr<const PriceModel> model_;
    QTimer timer_;
    std::vector<Contract> contracts_;
    QHash<QString, qsizetype> index_;
    size_t next_ = 0;
    int rate_ = 1;
    int credit_ = 0;
    bool clearDue_ = false;
};

// The first call on a connection creates and names the feed, so later requests reach the same
// contracts.
Feed& FeedOf(InfoSession& session, PriceBoardService::Settings settings, const std::shared_ptr<const PriceModel>& model)
{
    // The feed is a child of the connection, found by its name.
    static const QString name = QStringLiteral("PriceBoardFeed");
    auto* connection = dynamic_cast<QObject*>(&session);
    QObject* found = connection ? connection->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (found)
        return *static_cast<Feed*>(found);
    auto* feed = new Feed(session, connection, settings, model);
    feed->setObjectName(name);
    return *feed;
}

// A contract starts with the day's open: the present is taken in at its first push.
Contract Start(const PriceModel& model, const QString& tori, const QString& shi, const QString& shn,
               const QString& gen, bool fx)
{
    PriceWalk walk = model.Of(tori, shi, shn, gen);
    // The tally starts at the open and is only advanced at the first push.
    const DayTally day(walk);
    return Contract{tori, shi, shn, gen, fx, std::move(walk), day};
}

} // namespace

// The handlers copy settings and the model pointer, so they need nothing else from the caller to
// outlive Register.
void PriceBoardService::Register(RequestTable& table, Settings settings, std::shared_ptr<const PriceModel> model)
{
    table.Add(GetNedan::kDataType, [settings, model](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetNedan&>(message);
        auto reply = std::make_shared<GetNedanReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        reply->SetGen(request.Gen());
        session.Send(reply);
        FeedOf(session, settings, model)
            .Subscribe(Start(*model, request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen(), false));
    });
    // An FX contract has no Gen and is started with an empty one.
    table.Add(GetFxNedan::kDataType, [settings, model](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetFxNedan&>(message);
        auto reply = std::make_shared<GetFxNedanReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        session.Send(reply);
        FeedOf(session, settings, model).Subscribe(Start(*model, request.ToriCD(), request.ShiCD(), request.ShnCD(), {}, true));
    });
    table.Add(EndGetNedanRequest::kDataType, [settings, model](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const EndGetNedanRequest&>(message);
        // The key must match Contract::Key, with the same four parts in the same order.
        FeedOf(session, settings, model).End(request.ToriCD() + request.ShiCD() + request.ShnCD() + request.Gen());
    });
    table.Add(EndGetFxNedanRequest::kDataType, [settings, model](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const EndGetFxNedanRequest&>(message);
        // Without Gen, this still matches an FX contract's key, because that contract's Gen is
        // empty.
        FeedOf(session, settings, model).End(request.ToriCD() + request.ShiCD() + request.ShnCD());
    });
    // Executed notices of both kinds are accepted and ignored.
    table.Add(NedanDataExecutedNotify::kDataType, [](const brindle::StandardData&, InfoSession&) {});
    table.Add(FxNedanDataExecutedNotify::kDataType, [](const brindle::StandardData&, InfoSession&) {});
}

} // namespace larkspan
