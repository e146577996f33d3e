/*
 * Serves the exchange daily-bar, FX daily-bar, FX one-day and contract-life families from the
 * price model. Each start request gets one push of 22 slots per requested month, ending at today's
 * slot; contract life gets a reply with today's prices before that push. A timer feed owned by the
 * connection then pushes today's slot again. End requests delete feeds by a key built from the
 * masked message type and the product codes. Acknowledgements are counted and logged, and the
 * connections seen are kept for the clear notice.
 */
#include "tools/infoserver/DailyBarService.h"

#include "larkspan/messages/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDayReply.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/contractlife/OneDayDataClearNotify.h"
#include "larkspan/messages/charts/contractlife/OneDayDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceDataExecutedNotify.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/dailybar/InheritanceDataExecutedNotify.h"
#include "larkspan/messages/charts/intraday/FxDailyDataClearNotify.h"

#include "tools/infoserver/PriceModel.h"

#include <QDate>
#include <algorithm>
#include <QTimer>
#include <cstdio>
#include <functional>
#include <type_traits>

namespace larkspan {

namespace {

// Six months of 22 slots fill slots 1 to 132, so slot 1 is the oldest a push can start at and slot
// 132 is today.
constexpr int32_t MonthSlots = 22;
constexpr int32_t LastSlot = 132;

void Log(const QString& text)
{
    std::fprintf(stderr, "infoserver: %s\n", text.toUtf8().constData());
}

template <typename M>
QString Key(const M& keyed)
{
    // Masking the low byte of the data type lets a request, its end request and its
    // acknowledgement give one key when their types differ only in that byte. The month is
    // appended only for message types that have Gen().
    QString key = QString::number(M::kDataType & ~0xFF) + u'|' + keyed.ToriCD() + u'|' + keyed.ShiCD() + u'|'
                  + keyed.ShnCD();
    if constexpr (requires { keyed.Gen(); })
        key += u'|' + keyed.Gen();
    return key;
}

template <typename Request>
PriceWalk WalkOf(const PriceModel& model, const Request& request)
{
    // Gen() is passed to the model as a fourth argument only when the request type has it.
    if constexpr (requires { request.Gen(); })
        return model.Of(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen());
    else
        return model.Of(request.ToriCD(), request.ShiCD(), request.ShnCD());
}

// The dates of the last `count` weekdays up to today, oldest first, as month × 100 + day.
QList<int16_t> TradingDates(int32_t count)
{
    QList<int16_t> dates;
    // Steps back a day at a time from today, keeping Monday to Friday and prepending, so the list
    // ends at the newest weekday. For example, count 3 on a Monday gives Thursday, Friday, Monday,
    // with March 15 written as 315; on a weekend the list ends at the Friday.
    for (QDate date = QDate::currentDate(); dates.size() < count; date = date.addDays(-1)) {
        if (date.dayOfWeek() <= 5)
            dates.prepend(int16_t(date.month() * 100 + date.day()));
    }
    return dates;
}

// Days from slot `from` to 132, each the walk's day; slot 132 is today, up to the model's present.
template <typename Push, typename Request>
std::shared_ptr<Push> Days(const Request& request, const PriceModel& model, int32_t from)
{
    auto push = std::make_shared<Push>();
    push->SetToriCD(request.ToriCD());
    push->SetShiCD(request.ShiCD());
    push->SetShnCD(request.ShnCD());
    // Only push types that have a month setter get the request's month.
    if constexpr (requires { push->SetGen(request.Gen()); })
        push->SetGen(request.Gen());
    push->SetUnit(request.Unit());
    push->SetRange(request.Range());
    const PriceWalk walk = WalkOf(model, request);
    // The present is read once, so every slot's Day call is cut at the same instant.
    const int64_t now = model.Now(walk);
    const QList<int16_t> dates = TradingDates(LastSlot - from + 1);
    QList<int32_t> jikan, high, low, start, end, deki;
    for (int32_t slot = from; slot <= LastSlot; ++slot) {
        // slot - LastSlot is the day offset: 0 for today, -21 for slot 111. Walk prices are
        // narrowed to 32 bits for the message.
        const PriceWalk::Bar day = walk.Day(slot - LastSlot, now);
        jikan << slot;
        start << int32_t(day.Open);
        end << int32_t(day.Close);
        high << int32_t(day.High);
        low << int32_t(day.Low);
        deki << int32_t(day.Volume);
    }
    push->SetJikan(jikan);
    push->SetHighNedan(high);
    push->SetLowNedan(low);
    push->SetStartNedan(start);
    push->SetEndNedan(end);
    push->SetHiduke(dates);
    // Volume is set only on push types that have a Deki setter.
    if constexpr (requires { push->SetDeki(deki); })
        push->SetDeki(deki);
    return push;
}

// The contract-life reply: the newest day's open, high, low and close of the request's key.
std::shared_ptr<GetOneDayReply> ReplyTo(const GetOneDay& request, const PriceModel& model)
{
    // Built from LastSlot alone, so each price list handed to the reply holds only today's values.
    const auto newest = Days<OneDayData>(request, model, LastSlot);
    auto reply = std::make_shared<GetOneDayReply>();
    reply->SetToriCD(request.ToriCD());
    reply->SetShiCD(request.ShiCD());
    reply->SetShnCD(request.ShnCD());
    reply->SetGen(request.Gen());
    reply->SetUnit(request.Unit());
    reply->SetYori(newest->StartNedan());
    reply->SetTaka(newest->HighNedan());
    reply->SetYasu(newest->LowNedan());
    reply->SetOwari(newest->EndNedan());
    return reply;
}

} // namespace

// One live subscription: the newest day again at every tick.
class DailyBarService::Feed : public QObject {
public:
    // Parenting to the connection deletes the feed with it, which nulls its QPointer in feeds_.
    Feed(QString key, double rate, std::function<void()> send, QObject* connection)
        : QObject(connection), key_(std::move(key)), send_(std::move(send))
    {
        // A rate of 0 or less starts no timer, but the feed is still kept so an end request can
        // find it. Rate 4 gives a 250 ms interval.
        if (rate > 0) {
            timer_.setInterval(int(1000 / rate));
            connect(&timer_, &QTimer::timeout, this, [this] { send_(); });
            timer_.start();
        }
    }
    const QString& FeedKey() const { return key_; }

private:
    QString key_;
    std::function<void()> send_;
    QTimer timer_;
};

DailyBarService::DailyBarService(Settings settings, std::shared_ptr<const PriceModel> model)
    : settings_(settings), model_(std::move(model))
{
}

DailyBarService::~DailyBarService() = default;

void DailyBarService::Register(RequestTable& table)
{
    table.Add(GetInheritance::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        Start<GetInheritance, InheritanceData>(request, session);
    });
    table.Add(GetFxInheritance::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        Start<GetFxInheritance, FxInheritanceData>(request, session);
    });
    table.Add(GetFxOneDay::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        Start<GetFxOneDay, FxOneDayData>(request, session);
    });
    table.Add(GetOneDay::kDataType, [this](const brindle::StandardData& request, InfoSession& session) {
        Start<GetOneDay, OneDayData>(request, session);
    });
    table.Add(EndGetOneDayRequest::kDataType,
              [this](const brindle::StandardData& request, InfoSession&) { Stop<EndGetOneDayRequest>(request); });
    table.Add(OneDayDataExecutedNotify::kDataType, [this](const brindle::StandardData& ack, InfoSession&) {
        Acknowledged<OneDayDataExecutedNotify>("contract life", ack);
    });
    table.Add(EndGetInheritanceRequest::kDataType,
              [this](const brindle::StandardData& request, InfoSession&) { Stop<EndGetInheritanceRequest>(request); });
    table.Add(EndGetFxInheritanceRequest::kDataType, [this](const brindle::StandardData& request, InfoSession&) {
        Stop<EndGetFxInheritanceRequest>(request);
    });
    table.Add(EndGetFxOneDayRequest::kDataType,
              [this](const brindle::StandardData& request, InfoSession&) { Stop<EndGetFxOneDayRequest>(request); });
    table.Add(InheritanceDataExecutedNotify::kDataType, [this](const brindle::StandardData& ack, InfoSession&) {
        Acknowledged<InheritanceDataExecutedNotify>("daily bars", ack);
    });
    table.Add(FxInheritanceDataExecutedNotify::kDataType, [this](const brindle::StandardData& ack, InfoSession&) {
        Acknowledged<FxInheritanceDataExecutedNotify>("FX daily bars", ack);
    });
    table.Add(FxOneDayDataExecutedNotify::kDataType, [this](const brindle::StandardData& ack, InfoSession&) {
        Acknowledged<FxOneDayDataExecutedNotify>("FX contract life", ack);
    });
}

template <typename Request, typename Push>
void DailyBarService::Start(const brindle::StandardData& data, InfoSession& session)
{
    // The request is copied because the feed's lambda keeps it beyond this call.
    const Request request = static_cast<const Request&>(data);
    // Range counts months, clamped to 1..6. Range 0 gives 1 month and from = 132 − 22 + 1 = 111;
    // Range 9 gives 6 months and from = 1.
    const int32_t months = std::clamp<int32_t>(request.Range(), 1, 6);
    // Only contract life gets a reply before its push.
    if constexpr (std::is_same_v<Request, GetOneDay>)
        session.Send(ReplyTo(request, *model_));
    session.Send(Days<Push>(request, *model_, LastSlot - months * MonthSlots + 1));
    // The feed lives with the connection, so a client that goes away stops it.
    if (auto* connection = dynamic_cast<QObject*>(&session)) {
        // Dead connections are pruned and each live one is listed once, for ClearOneDay and
        // Sessions().
        sessions_.removeAll(nullptr);
        if (!sessions_.contains(connection))
            sessions_ << connection;
        feeds_.removeAll(nullptr);
        // The lambda may hold the session by reference because the session object is the feed's
        // parent and outlives it. Each tick resends only slot 132.
        feeds_ << new Feed(Key(request), settings_.Rate,
                           [request, &session, model = model_] { session.Send(Days<Push>(request, *model, LastSlot)); },
                           connection);
    }
}

template <typename End>
void DailyBarService::Stop(const brindle::StandardData& data)
{
    // The key has no session part, so matching feeds on every connection are deleted. Deletion
    // nulls their QPointer entries, which the next Start prunes.
    const QString key = Key(static_cast<const End&>(data));
    Log(QStringLiteral("end of daily bars %1").arg(key));
    for (const QPointer<Feed>& feed : std::as_const(feeds_)) {
        if (feed && feed->FeedKey() == key)
            delete feed.data();
    }
}

template <typename Ack>
void DailyBarService::Acknowledged(const char* family, const brindle::StandardData& ack)
{
    // The counter spans all four families and is incremented before it is printed.
    Log(QStringLiteral("%1 acknowledged %2 (%3 in all)")
            .arg(QString::fromLatin1(family), Key(static_cast<const Ack&>(ack)))
            .arg(++acknowledgements_));
}

void DailyBarService::ClearOneDay()
{
    // Every live connection that started any family here gets the notice once, whatever it
    // subscribed to.
    sessions_.removeAll(nullptr);
    for (const QPointer<QObject>& connection : std::as_const(sessions_)) {
        if (auto* session = dynamic_cast<InfoSession*>(connection.data()))
            session->Send(std::make_shared<OneDayDataClearNotify>());
    }
    Log(QStringLiteral("oneday clear notice sent"));
}

} // namespace larkspan
