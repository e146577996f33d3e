/*
 * Serves FX minute candles from the price model, with the current day's bars starting after four
 * earlier FX days of 1440 minutes. A start request gets a reply, then one push of every bar of the
 * current day up to the model's present, then a timer feed owned by the connection. That feed
 * pushes the open candle and any candles it passed. Feeds are keyed by product codes and unit, end
 * requests delete matching ones, and acknowledgements are only logged.
 */
#include "tools/infoserver/FxCandleService.h"

#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/FxCandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandleReply.h"

#include "tools/infoserver/PriceModel.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace larkspan {

namespace {

constexpr int32_t FxDayMinutes = 1440;

// The first slot of the current (fifth) FX day.
int32_t TodaySlot(int32_t unit)
{
    // For unit 5 this gives 5760 / 5 = 1152; a unit below 1 is taken as 1.
    return 4 * FxDayMinutes / std::max(unit, 1);
}

// The bar of the current FX day that holds `now`.
int32_t BarAt(int64_t now, int32_t unit)
{
    // now counts seconds from the current FX day's start. For example, unit 5 and now 3700 give
    // minute 5821, slot 1164 and bar 12.
    const int64_t minute = 4 * FxDayMinutes + now / 60;
    return int32_t(minute / std::max(unit, 1)) - TodaySlot(unit);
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

// Bars from..to after the first slot of the current FX day, each the walk's span of its slot up to `now`.
std::shared_ptr<FxCandleData> Bars(const GetFxCandle& request, const PriceWalk& walk, int32_t from, int32_t to,
                                   int64_t now)
{
    auto push = KeyedLike<FxCandleData>(request);
    push->SetRange(request.Range());
    const int32_t unit = std::max(request.Unit(), 1);
    QList<int32_t> jikan, high, low, start, end;
    for (int32_t bar = from; bar <= to; ++bar) {
        const int32_t slot = TodaySlot(unit) + bar;
        // Bar 12 at unit 5 is slot 1164, which starts at (5820 − 5760) × 60 = 3600 s.
        const int64_t second = (int64_t(slot) * unit - 4 * FxDayMinutes) * 60;
        // The span ends at the slot's end or at now, whichever is earlier, and is empty when now
        // is before the slot.
        const PriceWalk::Bar span = walk.Over(second, std::min(second + int64_t(unit) * 60, std::max(now, second)));
        // Jikan carries the absolute slot, not the bar index.
        jikan << slot;
        start << int32_t(span.Open);
        end << int32_t(span.Close);
        high << int32_t(span.High);
        low << int32_t(span.Low);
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

// One live subscription: the candle that holds the model's present, at every tick, with the candles since the
// last push when the present has moved on.
class FxCandleService::Feed : public QObject {
public:
    Feed(const GetFxCandle& request, InfoSession& session, double rate, std::shared_ptr<const PriceModel> model,
         QObject* connection)
        : QObject(connection), request_(request), session_(session), key_(Key(request)), model_(std::move(model)),
          walk_(model_->Of(request.ToriCD(), request.ShiCD(), request.ShnCD()))
    {
        // The feed begins at the bar that is open when it is made, the last bar the start push
        // already covered.
        bar_ = BarAt(model_->Now(walk_), request.Unit());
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
        const int64_t now = model_->Now(walk_);
        // The bar never moves back. With bar_ 12 and a present in bar 14, a tick pushes 12, 13 and
        // 14, so the candle just closed goes out with its full span.
        const int32_t bar = std::max(BarAt(now, request_.Unit()), bar_);
        session_.Send(Bars(request_, walk_, bar_, bar, now));
        bar_ = bar;
    }

    GetFxCandle request_;
    // Holding the session by reference relies on the feed being its child, so the session outlives
    // the feed.
    InfoSession& session_;
    QString key_;
    std::shared_ptr<const PriceModel> model_;
    // The walk is taken once per feed and reused at every tick.
    PriceWalk walk_;
    QTimer timer_;
    int32_t bar_ = 0;
};

FxCandleService::FxCandleService(double rate, std::shared_ptr<const PriceModel> model)
    : rate_(rate), model_(std::move(model))
{
}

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
    // The reply goes first, then bars 0 up to the one holding the present.
    session.Send(KeyedLike<GetFxCandleReply>(request));
    const PriceWalk walk = model_->Of(request.ToriCD(), request.ShiCD(), request.ShnCD());
    const int64_t now = model_->Now(walk);
    session.Send(Bars(request, walk, 0, BarAt(now, request.Unit()), now));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        sessions_.removeAll(nullptr);
        if (!sessions_.contains(connection))
            sessions_ << connection;
        // Dead feeds and connections are pruned before adding; sessions_ lists each connection
        // once.
        feeds_.removeAll(nullptr);
        feeds_ << new Feed(request, session, rate_, model_, connection);
    }
}

void FxCandleService::StopFeed(const brindle::StandardData& request)
{
    // The key omits the session, so this deletes matching feeds on every connection, and their
    // QPointer entries turn null.
    const QString key = Key(static_cast<const EndGetFxCandleRequest&>(request));
    Log(QStringLiteral("end of FX candles %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

} // namespace larkspan
