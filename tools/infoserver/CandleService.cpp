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

#include <QTimer>
#include <cstdio>

namespace larkspan {

namespace {

constexpr int32_t MinutesPerDay = 1320;
constexpr int32_t Days = 7;
constexpr int32_t SnapshotBars = 120;
constexpr int32_t PreHistoryBars = 60;

// The slot of serial 0: the pre-history ends where the latest trading day starts, and the shown candles
// follow from there.
int32_t FirstSlot(int32_t unit)
{
    return (Days - 1) * MinutesPerDay / std::max(unit, 1) - PreHistoryBars;
}

// A price walk that every run repeats, so that the charts of a demo look alike.
int32_t PriceAt(int32_t serial, int32_t base)
{
    return base + ((serial * 37) % 23 - 11) * 5 + (serial % 50) * 3;
}

template <typename M, typename Request>
std::shared_ptr<M> KeyedLike(const Request& request)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(request.ToriCD());
    message->SetShiCD(request.ShiCD());
    message->SetShnCD(request.ShnCD());
    message->SetGen(request.Gen());
    message->SetUnit(request.Unit());
    return message;
}

// Bars from..to (serial numbers), slot = first slot + serial, each with a price from the walk.
template <typename Push, typename Request>
std::shared_ptr<Push> Bars(const Request& request, int32_t firstSlot, int32_t from, int32_t to, int32_t base)
{
    auto push = KeyedLike<Push>(request);
    push->SetRange(request.Range());
    QList<int32_t> jikan, high, low, start, end, deki, serials;
    for (int32_t serial = from; serial <= to; ++serial) {
        const int32_t open = PriceAt(serial, base);
        const int32_t close = PriceAt(serial + 1, base);
        jikan << firstSlot + serial;
        start << open;
        end << close;
        high << std::max(open, close) + 20;
        low << std::min(open, close) - 20;
        deki << (serial * 13) % 40 + 1;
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

// One live subscription: the newest candle changes on every tick and a new one starts every fifth.
class CandleService::Feed : public QObject {
public:
    Feed(const GetCandle& request, InfoSession& session, double rate, QObject* connection)
        : QObject(connection), request_(request), session_(session), key_(Key<GetCandle>(request))
    {
        firstSlot_ = FirstSlot(request.Unit());
        serial_ = PreHistoryBars + SnapshotBars - 1;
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
            ++serial_;
        const int32_t base = 20000 + ticks_ % 7 * 4;
        session_.Send(Bars<CandleData>(request_, firstSlot_, serial_, serial_, base));
    }

    GetCandle request_;
    InfoSession& session_;
    QString key_;
    QTimer timer_;
    int32_t firstSlot_ = 0;
    int32_t serial_ = 0;
    int32_t ticks_ = 0;
};

CandleService::CandleService(Settings settings) : settings_(settings) {}

CandleService::~CandleService() = default;

void CandleService::Register(RequestTable& table)
{
    table.Add(GetCandlePre::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        sessions_ << dynamic_cast<QObject*>(&session);
        SendPreHistory(request, session);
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

void CandleService::SendPreHistory(const brindle::StandardData& data, InfoSession& session)
{
    const auto& request = static_cast<const GetCandlePre&>(data);
    auto reply = KeyedLike<GetCandlePreReply>(request);
    // The indicators start at the first candle shown, their look-backs reaching into the pre-history.
    reply->SetCalcStartSerialIndex(PreHistoryBars);
    session.Send(reply);
    session.Send(Bars<CandlePreData>(request, FirstSlot(request.Unit()), 0, PreHistoryBars - 1, 20000));
}

void CandleService::StartFeed(const brindle::StandardData& data, InfoSession& session)
{
    const auto& request = static_cast<const GetCandle&>(data);
    auto reply = KeyedLike<GetCandleReply>(request);
    QList<int32_t> owari;
    for (int32_t day = 0; day < Days; ++day)
        owari << 19950 + day * 10;
    reply->SetOwari(owari);
    session.Send(reply);
    session.Send(Bars<CandleData>(request, FirstSlot(request.Unit()), PreHistoryBars,
                                  PreHistoryBars + SnapshotBars - 1, 20000));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        feeds_.removeAll(nullptr);
        feeds_ << new Feed(request, session, settings_.Rate, connection);
    }
}

void CandleService::StopFeed(const brindle::StandardData& request, InfoSession&)
{
    const QString key = Key(static_cast<const EndGetCandleRequest&>(request));
    Log(QStringLiteral("end of candles %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

void CandleService::ClearAll()
{
    sessions_.removeAll(nullptr);
    for (const QPointer<QObject>& connection : std::as_const(sessions_)) {
        if (auto* session = dynamic_cast<InfoSession*>(connection.data()))
            session->Send(std::make_shared<DailyDataClearNotify>());
    }
    Log(QStringLiteral("daily clear notice sent"));
}

} // namespace larkspan
