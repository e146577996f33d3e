/*
 * Serves the exchange and FX intraday chart requests from a price model. Start answers a request
 * with its reply and one push of history points a minute apart. It then leaves a Feed, a child of
 * the connection, whose timer pushes one point each time the model's present enters a new
 * five-second step. End requests delete feeds by instrument key, and acknowledgements are counted.
 * sessions_ remembers the connections that asked, so ClearAll can send them the clear notice.
 */
#include "tools/infoserver/IntradayService.h"

#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/DailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetDailyReply.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDailyReply.h"

#include "tools/infoserver/PriceModel.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace larkspan {

namespace {

// Maps axis time, which spans Days days, to and from the walk's seconds of the last day. With Days
// 7 and SecondsPerDay D, axis time 6D + 30 is walk second 30 and axis time 0 is walk second -6D.
struct Axis {
    int32_t Days;
    int32_t SecondsPerDay;

    // The second of the walk's trading day of an axis time; today is the axis's last day.
    int64_t WalkSecond(int32_t time) const { return int64_t(time) - int64_t(Days - 1) * SecondsPerDay; }
    int32_t AxisTime(int64_t second) const { return int32_t(second + int64_t(Days - 1) * SecondsPerDay); }
};
constexpr Axis Exchange{7, PriceModel::ExchangeDaySeconds};
constexpr Axis Fx{5, PriceModel::FxDaySeconds};
constexpr int32_t HistoryStep = 60;  // seconds between two points of the history
constexpr int32_t LiveStep = 5;      // seconds between two live points

// Builds the instrument key that matches a feed to its end request: the three codes joined by '|',
// plus the Gen when the message type has one.
template <typename M>
QString Key(const M& keyed)
{
    QString key = keyed.ToriCD() + u'|' + keyed.ShiCD() + u'|' + keyed.ShnCD();
    if constexpr (requires { keyed.Gen(); })
        key += u'|' + keyed.Gen();
    return key;
}

template <typename M, typename Request>
std::shared_ptr<M> KeyedLike(const Request& request)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(request.ToriCD());
    message->SetShiCD(request.ShiCD());
    message->SetShnCD(request.ShnCD());
    // Gen is copied only when the request has it and the message can take it; other types are
    // keyed by the three codes alone.
    if constexpr (requires { request.Gen(); message->SetGen(QString()); })
        message->SetGen(request.Gen());
    return message;
}

// Points from `from` to `to` axis seconds, `step` apart, read from the walk.
template <typename Push, typename Request>
std::shared_ptr<Push> Points(const Request& request, const PriceWalk& walk, const Axis& axis, int32_t from,
                             int32_t to, int32_t step)
{
    auto push = KeyedLike<Push>(request);
    push->SetNissuu(request.Nissuu());
    QList<int32_t> jikan, nedan, deki;
    // Both ends are included: from 0 to 120 with step 60 gives points at 0, 60 and 120. Volume is
    // the walk's volume for the minute holding each second, and only push types with a volume
    // field receive it.
    for (int32_t time = from; time <= to; time += step) {
        const int64_t second = axis.WalkSecond(time);
        jikan << time;
        nedan << int32_t(walk.At(second));
        deki << int32_t(walk.MinuteVolume(second / 60));
    }
    push->SetJikan(jikan);
    push->SetNedan(nedan);
    if constexpr (requires { push->SetDeki(deki); })
        push->SetDeki(deki);
    return push;
}

// The fx flag decides which request type the data is read as; FX walks are looked up without a
// Gen.
PriceWalk WalkOf(const PriceModel& model, const brindle::StandardData& request, bool fx)
{
    if (fx) {
        const auto& get = static_cast<const GetFxDaily&>(request);
        return model.Of(get.ToriCD(), get.ShiCD(), get.ShnCD());
    }
    const auto& get = static_cast<const GetDaily&>(request);
    return model.Of(get.ToriCD(), get.ShiCD(), get.ShnCD(), get.Gen());
}

void Log(const QString& text)
{
    std::fprintf(stderr, "infoserver: %s\n", text.toUtf8().constData());
}

} // namespace

// One live subscription: at every tick the point of the model's present, when it has moved on a live step.
class IntradayService::Feed : public QObject {
public:
    // walk_ can read model_ in the initializer list because model_ is declared, and so
    // initialized, before walk_.
    Feed(std::shared_ptr<brindle::StandardData> request, bool fx, InfoSession& session, double rate,
         std::shared_ptr<const PriceModel> model, int32_t start, QObject* connection)
        : QObject(connection), request_(std::move(request)), fx_(fx), session_(session), model_(std::move(model)),
          walk_(WalkOf(*model_, *request_, fx)), time_(start)
    {
        key_ = fx ? Key(static_cast<const GetFxDaily&>(*request_)) : Key(static_cast<const GetDaily&>(*request_));
        if (rate > 0) {
            // The interval is in milliseconds and at least 1: rate 1 gives 1000, rate 4 gives 250
            // and rate 5000 gives 1. A rate of 0 or below starts no timer, so the feed only waits
            // to be stopped.
            timer_.setInterval(std::max(int(1000 / rate), 1));
            connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
            timer_.start();
        }
    }
    const QString& FeedKey() const { return key_; }

private:
    void Tick()
    {
        const Axis& axis = fx_ ? Fx : Exchange;
        const int64_t now = model_->Now(walk_);
        // The present is rounded down to a live step before mapping, so walk second 123 becomes
        // 120. Nothing goes out until that time passes the last time sent, which starts at the
        // last history point.
        const int32_t time = axis.AxisTime(now / LiveStep * LiveStep);
        if (time <= time_)
            return;
        time_ = time;
        if (fx_)
            session_.Send(Points<FxDailyData>(static_cast<const GetFxDaily&>(*request_), walk_, axis, time, time, 1));
        else
            session_.Send(Points<DailyData>(static_cast<const GetDaily&>(*request_), walk_, axis, time, time, 1));
    }

    std::shared_ptr<brindle::StandardData> request_;
    bool fx_;
    InfoSession& session_;
    std::shared_ptr<const PriceModel> model_;
    PriceWalk walk_;
    QString key_;
    QTimer timer_;
    int32_t time_;
};

IntradayService::IntradayService(Settings settings, std::shared_ptr<const PriceModel> model)
    : settings_(settings), model_(std::move(model))
{
}

IntradayService::~IntradayService() = default;

void IntradayService::Register(RequestTable& table)
{
    table.Add(GetDaily::kDataType,
              [this](const brindle::StandardData& request, InfoSession& session) { Start(request, session, false); });
    table.Add(GetFxDaily::kDataType,
              [this](const brindle::StandardData& request, InfoSession& session) { Start(request, session, true); });
    table.Add(EndGetDailyRequest::kDataType, [this](const brindle::StandardData& request, InfoSession&) {
        Stop(Key(static_cast<const EndGetDailyRequest&>(request)));
    });
    table.Add(EndGetFxDailyRequest::kDataType, [this](const brindle::StandardData& request, InfoSession&) {
        Stop(Key(static_cast<const EndGetFxDailyRequest&>(request)));
    });
    table.Add(DailyDataExecutedNotify::kDataType, [this](const brindle::StandardData& request, InfoSession&) {
        Acknowledge(Key(static_cast<const larkspan::DailyDataExecutedNotify&>(request)));
    });
    table.Add(FxDailyDataExecutedNotify::kDataType, [this](const brindle::StandardData& request, InfoSession&) {
        Acknowledge(Key(static_cast<const larkspan::FxDailyDataExecutedNotify&>(request)));
    });
}

void IntradayService::Start(const brindle::StandardData& data, InfoSession& session, bool fx)
{
    // Closed connections leave null pointers; pruning them keeps the list short, and each live
    // connection is listed once.
    sessions_.removeAll(nullptr);
    if (!sessions_.contains(dynamic_cast<QObject*>(&session)))
        sessions_ << dynamic_cast<QObject*>(&session);
    const Axis& axis = fx ? Fx : Exchange;
    const PriceWalk walk = WalkOf(*model_, data, fx);
    std::shared_ptr<brindle::StandardData> request;
    int32_t nissuu = 0;
    if (fx) {
        const auto& get = static_cast<const GetFxDaily&>(data);
        nissuu = get.Nissuu();
        // The request is copied so the feed can keep it after this call returns.
        request = std::make_shared<GetFxDaily>(get);
        session.Send(KeyedLike<GetFxDailyReply>(get));
    } else {
        const auto& get = static_cast<const GetDaily&>(data);
        nissuu = get.Nissuu();
        request = std::make_shared<GetDaily>(get);
        auto reply = KeyedLike<GetDailyReply>(get);
        // Only the exchange reply carries previous closes, one per axis day.
        reply->SetOwari(walk.PreviousCloses(axis.Days));
        session.Send(reply);
    }
    // nissuu is clamped to 1..5 days, counted back from the axis's last day. For the exchange,
    // nissuu 2 starts at 5 × SecondsPerDay, the start of the sixth of seven days.
    const int32_t first = (axis.Days - std::clamp(nissuu, 1, 5)) * axis.SecondsPerDay;
    const int32_t now = axis.AxisTime(model_->Now(walk));
    // last is the latest history point not after the present: first 300 and now 545 give 300 + 240
    // = 540.
    const int32_t last = first + (now - first) / HistoryStep * HistoryStep;
    if (fx)
        session.Send(Points<FxDailyData>(static_cast<const GetFxDaily&>(*request), walk, axis, first, last, HistoryStep));
    else
        session.Send(Points<DailyData>(static_cast<const GetDaily&>(*request), walk, axis, first, last, HistoryStep));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        feeds_.removeAll(nullptr);
        // The feed starts from last, so its first live point comes after the history already sent.
        feeds_ << new Feed(request, fx, session, settings_.Rate, model_, last, connection);
    }
}

void IntradayService::Stop(const QString& key)
{
    Log(QStringLiteral("end of intraday %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        // Deleting a feed nulls its QPointer in the list; the nulls are pruned on the next Start.
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

void IntradayService::Acknowledge(const QString& key)
{
    // The count rises before the test, so the 1st, 101st and 201st acknowledgements are the ones
    // logged.
    ++acknowledged_;
    // One line now and then: a log line per tick would drown everything else.
    if (acknowledged_ % 100 == 1)
        Log(QStringLiteral("intraday acknowledged %1 (%2 in all)").arg(key).arg(acknowledged_));
}

void IntradayService::ClearAll()
{
    // Only connections still open get the notice, and the cast skips any object that is not a
    // session.
    sessions_.removeAll(nullptr);
    for (const QPointer<QObject>& connection : std::as_const(sessions_)) {
        if (auto* session = dynamic_cast<InfoSession*>(connection.data()))
            session->Send(std::make_shared<DailyDataClearNotify>());
    }
    Log(QStringLiteral("intraday clear notice sent"));
}

} // namespace larkspan
