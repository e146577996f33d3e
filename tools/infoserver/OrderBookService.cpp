#include "tools/infoserver/OrderBookService.h"

#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/GetItaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/orderbook/ItaDataExecutedNotify.h"
#include "tools/infoserver/InfoSession.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <array>
#include <vector>

namespace larkspan {

namespace {

using SetMaisu = void (ItaLevels::*)(int32_t);
using SetNedan = void (ItaLevels::*)(QString);

constexpr std::array<SetMaisu, 10> kUMaisu{&ItaLevels::SetUMaisu1, &ItaLevels::SetUMaisu2, &ItaLevels::SetUMaisu3,
                                           &ItaLevels::SetUMaisu4, &ItaLevels::SetUMaisu5, &ItaLevels::SetUMaisu6,
                                           &ItaLevels::SetUMaisu7, &ItaLevels::SetUMaisu8, &ItaLevels::SetUMaisu9,
                                           &ItaLevels::SetUMaisu10};
constexpr std::array<SetNedan, 10> kUNedan{&ItaLevels::SetUNedan1, &ItaLevels::SetUNedan2, &ItaLevels::SetUNedan3,
                                           &ItaLevels::SetUNedan4, &ItaLevels::SetUNedan5, &ItaLevels::SetUNedan6,
                                           &ItaLevels::SetUNedan7, &ItaLevels::SetUNedan8, &ItaLevels::SetUNedan9,
                                           &ItaLevels::SetUNedan10};
constexpr std::array<SetMaisu, 10> kKMaisu{&ItaLevels::SetKMaisu1, &ItaLevels::SetKMaisu2, &ItaLevels::SetKMaisu3,
                                           &ItaLevels::SetKMaisu4, &ItaLevels::SetKMaisu5, &ItaLevels::SetKMaisu6,
                                           &ItaLevels::SetKMaisu7, &ItaLevels::SetKMaisu8, &ItaLevels::SetKMaisu9,
                                           &ItaLevels::SetKMaisu10};
constexpr std::array<SetNedan, 10> kKNedan{&ItaLevels::SetKNedan1, &ItaLevels::SetKNedan2, &ItaLevels::SetKNedan3,
                                           &ItaLevels::SetKNedan4, &ItaLevels::SetKNedan5, &ItaLevels::SetKNedan6,
                                           &ItaLevels::SetKNedan7, &ItaLevels::SetKNedan8, &ItaLevels::SetKNedan9,
                                           &ItaLevels::SetKNedan10};

// One subscribed contract: prices in ticks of 5 units, moved by a step each push.
struct Book {
    QString ToriCD, ShiCD, ShnCD, Gen;
    int64_t base = 0;
    int64_t price = 0;
    int32_t volume = 0;
    uint32_t seed = 0;
    static constexpr int64_t Tick = 5;

    QString Key() const { return ToriCD + ShiCD + ShnCD + Gen; }
    int64_t Nehaba() const { return base / 10 / Tick * Tick; }

    void Move()
    {
        seed = seed * 1103515245u + 12345u;
        const int64_t step = (int64_t((seed >> 16) % 5) - 2) * Tick;
        price = std::clamp(price + step, base - Nehaba(), base + Nehaba());
        volume += int32_t((seed >> 8) % 7 + 1);
    }

    int32_t Quantity(int level) const { return int32_t((seed >> (level % 16)) % 40 + 1); }

    std::shared_ptr<ItaData> Snapshot() const
    {
        auto data = std::make_shared<ItaData>();
        data->SetToriCD(ToriCD);
        data->SetShiCD(ShiCD);
        data->SetShnCD(ShnCD);
        data->SetGen(Gen);
        data->SetNedanTani(QString::number(Tick));
        for (int i = 0; i < 10; ++i) {
            (data.get()->*kUNedan[size_t(i)])(QString::number(price + (i + 1) * Tick));
            (data.get()->*kUMaisu[size_t(i)])(Quantity(i));
            (data.get()->*kKNedan[size_t(i)])(QString::number(price - (i + 1) * Tick));
            (data.get()->*kKMaisu[size_t(i)])(Quantity(i + 10));
        }
        data->SetZenjitsu(QString::number(base));
        data->SetDeki(volume);
        data->SetGenzai(QString::number(price));
        data->SetZenjitsuhi(QString::number(price - base));
        data->SetKijunne(QString::number(base));
        data->SetCenterNedan(QString::number(price));
        data->SetTradeUpperLimitNedan(QString::number(base + Nehaba()));
        data->SetTradeLowerLimitNedan(QString::number(base - Nehaba()));
        return data;
    }
};

// The subscriptions of one connection; it goes with the connection.
class BookFeed : public QObject {
public:
    BookFeed(InfoSession& session, QObject* connection, OrderBookService::Settings settings)
        : QObject(connection), session_(session), rate_(std::max(1, settings.Rate))
    {
        timer_.setInterval(rate_ > 200 ? 5 : 1000 / rate_);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    }

    void Subscribe(Book book)
    {
        const QString key = book.Key();
        if (!index_.contains(key)) {
            index_.insert(key, qsizetype(books_.size()));
            books_.push_back(std::move(book));
        }
        session_.Send(books_[size_t(index_.value(key))].Snapshot());
        if (!timer_.isActive())
            timer_.start();
    }

    void End(const QString& key)
    {
        if (!index_.contains(key))
            return;
        books_.erase(books_.begin() + index_.value(key));
        index_.clear();
        for (size_t i = 0; i < books_.size(); ++i)
            index_.insert(books_[i].Key(), qsizetype(i));
        if (books_.empty())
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
            if (books_.empty() || session_.Silent)
                return;
            next_ = next_ % books_.size();
            Book& book = books_[next_++];
            book.Move();
            session_.Send(book.Snapshot());
        }
    }

    InfoSession& session_;
    QTimer timer_;
    std::vector<Book> books_;
    QHash<QString, qsizetype> index_;
    size_t next_ = 0;
    int rate_ = 1;
    int credit_ = 0;
};

BookFeed& FeedOf(InfoSession& session, OrderBookService::Settings settings)
{
    static const QString name = QStringLiteral("OrderBookFeed");
    auto* connection = dynamic_cast<QObject*>(&session);
    QObject* found = connection ? connection->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (found)
        return *static_cast<BookFeed*>(found);
    auto* feed = new BookFeed(session, connection, settings);
    feed->setObjectName(name);
    return *feed;
}

// Starting values that differ between contracts; the subscription and the price-limit answer agree.
Book Start(const QString& tori, const QString& shi, const QString& shn, const QString& gen)
{
    Book book{tori, shi, shn, gen};
    book.seed = uint32_t(qHash(book.Key(), 11));
    book.base = (2000 + book.seed % 20000) / Book::Tick * Book::Tick;
    book.price = book.base;
    return book;
}

} // namespace

void OrderBookService::Register(RequestTable& table, Settings settings)
{
    table.Add(GetIta::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetIta&>(message);
        auto reply = std::make_shared<GetItaReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        reply->SetGen(request.Gen());
        session.Send(reply);
        FeedOf(session, settings).Subscribe(Start(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen()));
    });
    table.Add(GetItaNehaba::kDataType, [](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetItaNehaba&>(message);
        const Book book = Start(request.ToriCD(), request.ShiCD(), request.ShnCD(), request.Gen());
        auto reply = std::make_shared<GetItaNehabaReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        reply->SetGen(request.Gen());
        reply->SetNehaba(QString::number(book.Nehaba()));
        reply->SetKijunne(QString::number(book.base));
        session.Send(reply);
    });
    table.Add(EndGetItaRequest::kDataType, [settings](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const EndGetItaRequest&>(message);
        FeedOf(session, settings).End(request.ToriCD() + request.ShiCD() + request.ShnCD() + request.Gen());
    });
    table.Add(ItaDataExecutedNotify::kDataType, [](const brindle::StandardData&, InfoSession&) {});
}

} // namespace larkspan
