#include "tools/infoserver/FxCandleService.h"

#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandleReply.h"

#include <QTimer>
#include <cstdio>

namespace larkspan {

namespace {

constexpr int32_t FxDayMinutes = 1440;
constexpr int32_t SnapshotBars = 120;
constexpr int32_t Base = 150000;  // 150.000 in the price class of the fixtures' yen pairs

// The first slot of the current (fifth) FX day.
int32_t TodaySlot(int32_t unit)
{
    return 4 * FxDayMinutes / std::max(unit, 1);
}

int32_t PriceAt(int32_t bar)
{
    return Base + ((bar * 41) % 29 - 14) * 7 + (bar % 60) * 4;
}

template <typename M, typename Request>
std::shared_ptr<M> KeyedLike(const Request& request)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(request.ToriCD());
    message->SetShiCD(request.ShiCD());
    message->SetShnCD(request.ShnCD());
    message->SetUnit(request.Unit());
    return message;
}

// Bars from..to after the first slot of the current FX day.
std::shared_ptr<FxCandleData> Bars(const GetFxCandle& request, int32_t from, int32_t to, int32_t wobble)
{
    auto push = KeyedLike<FxCandleData>(request);
    push->SetRange(request.Range());
    QList<int32_t> jikan, high, low, start, end;
    for (int32_t bar = from; bar <= to; ++bar) {
        const int32_t open = PriceAt(bar);
        const int32_t close = PriceAt(bar + 1) + wobble;
        jikan << TodaySlot(request.Unit()) + bar;
        start << open;
        end << close;
        high << std::max(open, close) + 30;
        low << std::min(open, close) - 30;
    }
    push->SetJikan(jikan);
    push->SetHighNedan(high);
    push->SetLowNedan(low);
    push->SetStartNedan(start);
    push->SetEndNedan(end);
    return push;
}

template <typename M>
QString Key(const M& keyed)
{
    return keyed.ToriCD() + u'|' + keyed.ShiCD() + u'|' + keyed.ShnCD() + u'|' + QString::number(keyed.Unit());
}

void Log(const QString& text)
{
    std::fprintf(stderr, "infoserver: %s\n", text.toUtf8().constData());
}

} // namespace

// One live subscription: the newest candle changes on every tick and a new one starts every fifth.
class FxCandleService::Feed : public QObject {
public:
    Feed(const GetFxCandle& request, InfoSession& session, double rate, QObject* connection)
        : QObject(connection), request_(request), session_(session), key_(Key(request))
    {
        if (rate > 0) {
            timer_.setInterval(int(1000 / rate));
            connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
            timer_.start();
        }
    }
    const QString& FeedKey() const { return key_; }

private:
    void Tick()
    {
        if (++ticks_ % 5 == 0)
            ++bar_;
        session_.Send(Bars(request_, bar_, bar_, ticks_ % 7 * 5));
    }

    GetFxCandle request_;
    InfoSession& session_;
    QString key_;
    QTimer timer_;
    int32_t bar_ = SnapshotBars - 1;
    int32_t ticks_ = 0;
};

FxCandleService::FxCandleService(double rate) : rate_(rate) {}

FxCandleService::~FxCandleService() = default;

void FxCandleService::Register(RequestTable& table)
{
    table.Add(GetFxCandle::kDataType,
              [this](const brindle::StandardData& request, InfoSession& session) { StartFeed(request, session); });
    table.Add(EndGetFxCandleRequest::kDataType,
              [this](const brindle::StandardData& request, InfoSession&) { StopFeed(request); });
    table.Add(FxCandleDataExecutedNotify::kDataType, [](const brindle::StandardData& request, InfoSession&) {
        Log(QStringLiteral("FX candle acknowledged %1")
                .arg(Key(static_cast<const larkspan::FxCandleDataExecutedNotify&>(request))));
    });
}

void FxCandleService::StartFeed(const brindle::StandardData& data, InfoSession& session)
{
    const auto& request = static_cast<const GetFxCandle&>(data);
    session.Send(KeyedLike<GetFxCandleReply>(request));
    session.Send(Bars(request, 0, SnapshotBars - 1, 0));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        sessions_.removeAll(nullptr);
        if (!sessions_.contains(connection))
            sessions_ << connection;
        feeds_.removeAll(nullptr);
        feeds_ << new Feed(request, session, rate_, connection);
    }
}

void FxCandleService::StopFeed(const brindle::StandardData& request)
{
    const QString key = Key(static_cast<const EndGetFxCandleRequest&>(request));
    Log(QStringLiteral("end of FX candles %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

} // namespace larkspan
