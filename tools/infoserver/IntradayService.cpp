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

#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace larkspan {

namespace {

struct Axis {
    int32_t Days;
    int32_t SecondsPerDay;
    int32_t Base;  // price around which the walk moves
    int32_t Tick;  // its smallest step: the exchange demo contract shows only prices ending in 0
};
constexpr Axis Exchange{7, 79200, 3800000, 100};
constexpr Axis Fx{5, 86400, 150000, 7};
constexpr int32_t HistoryStep = 60;  // seconds between two points of the history
constexpr int32_t LiveStep = 5;      // seconds a live point moves on

// A price walk that every run repeats, so that the charts of a demo look alike.
int32_t PriceAt(int32_t time, const Axis& axis)
{
    const int32_t step = time / HistoryStep;
    return axis.Base + ((step * 37) % 41 - 20) * 2 * axis.Tick + (step % 400) * axis.Tick;
}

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
    if constexpr (requires { request.Gen(); message->SetGen(QString()); })
        message->SetGen(request.Gen());
    return message;
}

// Points from `from` to `to` seconds, `step` apart.
template <typename Push, typename Request>
std::shared_ptr<Push> Points(const Request& request, const Axis& axis, int32_t from, int32_t to, int32_t step)
{
    auto push = KeyedLike<Push>(request);
    push->SetNissuu(request.Nissuu());
    QList<int32_t> jikan, nedan, deki;
    for (int32_t time = from; time <= to; time += step) {
        jikan << time;
        nedan << PriceAt(time, axis);
        deki << (time / step * 13) % 40 + 1;
    }
    push->SetJikan(jikan);
    push->SetNedan(nedan);
    if constexpr (requires { push->SetDeki(deki); })
        push->SetDeki(deki);
    return push;
}

void Log(const QString& text)
{
    std::fprintf(stderr, "infoserver: %s\n", text.toUtf8().constData());
}

} // namespace

// One live subscription: a point every tick, LiveStep seconds after the last, until the frame ends.
class IntradayService::Feed : public QObject {
public:
    Feed(std::shared_ptr<brindle::StandardData> request, bool fx, InfoSession& session, double rate,
         int32_t start, QObject* connection)
        : QObject(connection), request_(std::move(request)), fx_(fx), session_(session), time_(start)
    {
        key_ = fx ? Key(static_cast<const GetFxDaily&>(*request_)) : Key(static_cast<const GetDaily&>(*request_));
        if (rate > 0) {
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
        if (time_ + LiveStep > axis.Days * axis.SecondsPerDay)
            return;
        time_ += LiveStep;
        if (fx_)
            session_.Send(Points<FxDailyData>(static_cast<const GetFxDaily&>(*request_), axis, time_, time_, 1));
        else
            session_.Send(Points<DailyData>(static_cast<const GetDaily&>(*request_), axis, time_, time_, 1));
    }

    std::shared_ptr<brindle::StandardData> request_;
    bool fx_;
    InfoSession& session_;
    QString key_;
    QTimer timer_;
    int32_t time_;
};

IntradayService::IntradayService(Settings settings) : settings_(settings) {}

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
    sessions_.removeAll(nullptr);
    if (!sessions_.contains(dynamic_cast<QObject*>(&session)))
        sessions_ << dynamic_cast<QObject*>(&session);
    const Axis& axis = fx ? Fx : Exchange;
    std::shared_ptr<brindle::StandardData> request;
    int32_t nissuu = 0;
    if (fx) {
        const auto& get = static_cast<const GetFxDaily&>(data);
        nissuu = get.Nissuu();
        request = std::make_shared<GetFxDaily>(get);
        session.Send(KeyedLike<GetFxDailyReply>(get));
    } else {
        const auto& get = static_cast<const GetDaily&>(data);
        nissuu = get.Nissuu();
        request = std::make_shared<GetDaily>(get);
        auto reply = KeyedLike<GetDailyReply>(get);
        QList<int32_t> owari;
        for (int32_t day = 0; day < axis.Days; ++day)
            owari << PriceAt(day * axis.SecondsPerDay + axis.SecondsPerDay - HistoryStep, axis);
        reply->SetOwari(owari);
        session.Send(reply);
    }
    const int32_t first = (axis.Days - std::clamp(nissuu, 1, 5)) * axis.SecondsPerDay;
    const int32_t now = (axis.Days - 1) * axis.SecondsPerDay + axis.SecondsPerDay / 2;
    if (fx)
        session.Send(Points<FxDailyData>(static_cast<const GetFxDaily&>(*request), axis, first, now, HistoryStep));
    else
        session.Send(Points<DailyData>(static_cast<const GetDaily&>(*request), axis, first, now, HistoryStep));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        feeds_.removeAll(nullptr);
        feeds_ << new Feed(request, fx, session, settings_.Rate, now, connection);
    }
}

void IntradayService::Stop(const QString& key)
{
    Log(QStringLiteral("end of intraday %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

void IntradayService::Acknowledge(const QString& key)
{
    ++acknowledged_;
    // One line now and then: a log line per tick would drown everything else.
    if (acknowledged_ % 100 == 1)
        Log(QStringLiteral("intraday acknowledged %1 (%2 in all)").arg(key).arg(acknowledged_));
}

void IntradayService::ClearAll()
{
    sessions_.removeAll(nullptr);
    for (const QPointer<QObject>& connection : std::as_const(sessions_)) {
        if (auto* session = dynamic_cast<InfoSession*>(connection.data()))
            session->Send(std::make_shared<DailyDataClearNotify>());
    }
    Log(QStringLiteral("intraday clear notice sent"));
}

} // namespace larkspan
