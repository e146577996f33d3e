/*
 * Serves minute-candle requests from a price model. A pre-history request gets a reply naming
 * where calculation starts and the 60 bars before the latest day's first candle. A candle request
 * gets a reply with previous closes, the bars so far, and a Feed that keeps pushing the current
 * candle. Feeds are owned by their connection and found again by a key made of the request's codes
 * and unit, which the end request uses to delete them. Sessions that asked for pre-history are
 * remembered so that ClearAll can send each one a daily clear notice.
 */
#include "tools/infoserver/CandleService.h"

#include "larkspan/messages/charts/intraday/DailyDataClearNotify.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/CandleDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/CandlePreData.h"
#include "larkspan/messages/charts/minute/CandlePreDataExecutedNotify.h"
#include "larkspan/messages/charts/minute/EndGetCandlePreRequest.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetCandlePre.h"
#include "larkspan/messages/charts/minute/GetCandlePreReply.h"
#include "larkspan/messages/charts/minute/GetCandleReply.h"

#include "tools/infoserver/PriceModel.h"

#include <QTimer>
#include <algorithm>
#include <cstdio>

namespace larkspan {

namespace {

constexpr int32_t MinutesPerDay = 1320;
constexpr int32_t Days = 7;
constexpr int32_t PreHistoryBars = 60;

// The slot of serial 0: the pre-history ends where the latest trading day starts, and the shown candles
// follow from there.
int32_t FirstSlot(int32_t unit)
{
    // A unit of zero or less counts as 1. Example: unit 5 gives 6 × 1320 / 5 − 60 = 1524, so
    // serial 60 is slot 1584, the latest day's first candle.
    return (Days - 1) * MinutesPerDay / std::max(unit, 1) - PreHistoryBars;
}

// The second of the walk's trading day at which a slot starts; the axis holds seven days, today the last.
int64_t SlotSecond(int32_t slot, int32_t unit)
{
    // Seconds count from the start of the latest day, so earlier days are negative: at unit 5,
    // slot 1584 gives (7920 − 7920) × 60 = 0 and slot 1524 gives −18000.
    return (int64_t(slot) * std::max(unit, 1) - int64_t(Days - 1) * MinutesPerDay) * 60;
}

// The serial of the candle that holds `now`.
int32_t SerialAt(int64_t now, int32_t unit)
{
    // The inverse of SlotSecond: now 600 at unit 5 is minute 7930, slot 1586 and serial 62.
    const int64_t minute = int64_t(Days - 1) * MinutesPerDay + now / 60;
    return int32_t(minute / std::max(unit, 1)) - FirstSlot(unit);
}

template <typename M, typename Request>
std::shared_ptr<M> KeyedLike(const Request& request)
{
    // Copies the request's codes and unit onto a fresh message, so replies and pushes carry the
    // same key as the request.
    auto message = std::make_shared<M>();
    message->SetToriCD(request.ToriCD());
    message->SetShiCD(request.ShiCD());
    message->SetShnCD(request.ShnCD());
    message->SetGen(request.Gen());
    message->SetUnit(request.Unit());
    return message;
}

// Bars from..to (serial numbers), slot = first slot + serial, each the walk's span of its slot up to `now`.
template <typename Push, typename Request>
std::shared_ptr<Push> Bars(const Request& request, const PriceWalk& walk, int32_t from, int32_t to, int64_t now)
{
    auto push = KeyedLike<Push>(request);
    push->SetRange(request.Range());
    const int32_t unit = std::max(request.Unit(), 1);
    const int32_t firstSlot = FirstSlot(unit);
    QList<int32_t> jikan, high, low, start, end, deki, serials;
    for (int32_t serial = from; serial <= to; ++serial) {
        const int64_t second = SlotSecond(firstSlot + serial, unit);
        // Each bar spans its slot, cut at now for the candle in progress; a slot that has not
        // begun gets an empty span from its start to itself.
        const PriceWalk::Bar bar = walk.Over(second, std::min(second + int64_t(unit) * 60, std::max(now, second)));
        // jikan holds the slot number, while the serial goes into its own list.
        jikan << firstSlot + serial;
        start << int32_t(bar.Open);
        end << int32_t(bar.Close);
        high << int32_t(bar.High);
        low << int32_t(bar.Low);
        deki << int32_t(bar.Volume);
        serials << serial;
    }
    push->SetJikan(jikan);
    push->SetHighNedan(high);
    push->SetLowNedan(low);
    push->SetStartNedan(start);
    push->SetEndNedan(end);
    push->SetDeki(deki);
    push->SetSerialIndex(serials);
    return push;
}

PriceWalk WalkOf(const PriceModel& model, const GetCandle& request)
{
    return model.Of(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen());
}

template <typename M>
QString Key(const M& keyed)
{
    return keyed.ToriCD() + u'|' + keyed.ShiCD() + u'|' + keyed.ShnCD() + u'|' + keyed.Gen() + u'|'
           + QString::number(keyed.Unit());
}

void Log(const QString& text)
{
    std::fprintf(stderr, "infoserver: %s\n", text.toUtf8().constData());
}

} // namespace

// One live subscription: the candle that holds the model's present, at every tick; when the present has moved
// into a later candle, the candles since the last push too, so that each ends with its final close.
class CandleService::Feed : public QObject {
public:
    Feed(const GetCandle& request, InfoSession& session, double rate, std::shared_ptr<const PriceModel> model,
         QObject* connection)
        : QObject(connection), request_(request), session_(session), key_(Key<GetCandle>(request)),
          model_(std::move(model)), walk_(WalkOf(*model_, request))
    {
        serial_ = SerialAt(model_->Now(walk_), request.Unit());
        if (rate > 0) {
            // The interval is 1000 / rate ms, so rate 4 gives 250 ms; a rate of 0 or less starts
            // no timer, and that feed never pushes.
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
        const int32_t serial = SerialAt(now, request_.Unit());
        // Pushes from the last pushed serial to the present one, so a candle left behind is sent
        // once more with its final close; max keeps the range from running backwards.
        session_.Send(Bars<CandleData>(request_, walk_, serial_, std::max(serial, serial_), now));
        serial_ = std::max(serial, serial_);
    }

    GetCandle request_;
    InfoSession& session_;
    QString key_;
    std::shared_ptr<const PriceModel> model_;
    PriceWalk walk_;
    QTimer timer_;
    int32_t serial_ = 0;
};

CandleService::CandleService(Settings settings, std::shared_ptr<const PriceModel> model)
    : settings_(settings), model_(std::move(model))
{
}

CandleService::~CandleService() = default;

void CandleService::Register(RequestTable& table)
{
    table.Add(GetCandlePre::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        // Only sessions that ask for pre-history are kept for ClearAll.
        sessions_ << dynamic_cast<QObject*>(&session);
        SendPreHistory(static_cast<const GetCandlePre&>(request), session);
    });
    table.Add(GetCandle::kDataType,
              [this](const brindle::StandardData& request, InfoSession& session) { StartFeed(request, session); });
    table.Add(EndGetCandleRequest::kDataType,
              [this](const brindle::StandardData& request, InfoSession& session) { StopFeed(request, session); });
    table.Add(EndGetCandlePreRequest::kDataType, [](const brindle::StandardData& request, InfoSession&) {
        Log(QStringLiteral("end of pre-history %1").arg(Key(static_cast<const EndGetCandlePreRequest&>(request))));
    });
    table.Add(CandleDataExecutedNotify::kDataType, [](const brindle::StandardData& request, InfoSession&) {
        Log(QStringLiteral("candle acknowledged %1")
                .arg(Key(static_cast<const larkspan::CandleDataExecutedNotify&>(request))));
    });
    table.Add(CandlePreDataExecutedNotify::kDataType, [](const brindle::StandardData& request, InfoSession&) {
        Log(QStringLiteral("pre-history acknowledged %1")
                .arg(Key(static_cast<const larkspan::CandlePreDataExecutedNotify&>(request))));
    });
}

void CandleService::SendPreHistory(const GetCandlePre& request, InfoSession& session) const
{
    auto reply = KeyedLike<GetCandlePreReply>(request);
    // The indicators start at the first candle shown, their look-backs reaching into the pre-history.
    reply->SetCalcStartSerialIndex(PreHistoryBars);
    session.Send(reply);
    // PreHistoryBars − 1 is serial 59, the last bar before the latest day's first candle.
    const PriceWalk walk = model_->Of(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen());
    session.Send(Bars<CandlePreData>(request, walk, 0, PreHistoryBars - 1, model_->Now(walk)));
}

void CandleService::StartFeed(const brindle::StandardData& data, InfoSession& session)
{
    const auto& request = static_cast<const GetCandle&>(data);
    const PriceWalk walk = WalkOf(*model_, request);
    auto reply = KeyedLike<GetCandleReply>(request);
    reply->SetOwari(walk.PreviousCloses(Days));
    session.Send(reply);
    const int64_t now = model_->Now(walk);
    // Starts at serial 60, the latest day's first candle, and ends at the candle holding now;
    // before the day starts the range is empty.
    session.Send(Bars<CandleData>(request, walk, PreHistoryBars, SerialAt(now, request.Unit()), now));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        // Feeds deleted with their connection or by StopFeed leave null pointers, which are
        // cleared here before the new feed is added.
        feeds_.removeAll(nullptr);
        feeds_ << new Feed(request, session, settings_.Rate, model_, connection);
    }
}

void CandleService::StopFeed(const brindle::StandardData& request, InfoSession&)
{
    const QString key = Key(static_cast<const EndGetCandleRequest&>(request));
    Log(QStringLiteral("end of candles %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        // Every live feed with this key is deleted, so identical subscriptions end together; their
        // null pointers stay in the list until the next StartFeed.
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

void CandleService::ClearAll()
{
    // Drops connections that have been destroyed; a remembered object that is not a session is
    // skipped.
    sessions_.removeAll(nullptr);
    for (const QPointer<QObject>& connection : std::as_const(sessions_)) {
        if (auto* session = dynamic_cast<InfoSession*>(connection.data()))
            session->Send(std::make_shared<DailyDataClearNotify>());
    }
    // Logged even when no session was notified.
    Log(QStringLiteral("daily clear notice sent"));
}

} // namespace larkspan
