/*
 * Serves the plain and SCO order books by simulating a ladder of prices around the price model's
 * present price. A subscription first gets its reply, with the key copied from the request. Start
 * then builds a Book (key, seed, walk and base through the kind's Price) and hands it to that
 * kind's BookFeed on the connection, which is found or created as a named child. The feed sends a
 * snapshot at once and then, on its timer, moves its books in turn and sends each again until an
 * end request removes it. PlainKind and ScoKind supply the message types and how a book is keyed
 * and priced.
 */
#include "tools/infoserver/OrderBookService.h"

#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/GetItaNehaba.h"
#include "larkspan/messages/orderbook/GetItaNehabaReply.h"
#include "larkspan/messages/orderbook/GetItaReply.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/orderbook/ItaDataExecutedNotify.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/GetItaSCOReply.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "larkspan/messages/scobook/ItaSCODataExecutedNotify.h"
#include "tools/infoserver/DayTally.h"
#include "tools/infoserver/InfoSession.h"
#include "tools/infoserver/PriceModel.h"

#include <QHash>
#include <QObject>
#include <QTimer>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

namespace larkspan {

namespace {

using SetMaisu = void (ItaLevels::*)(int32_t);
using SetNedan = void (ItaLevels::*)(QString);

// Tables of setters, where index i sets level i+1. Snapshot can then fill the ten levels in a
// loop: the U tables hold levels above the centre and the K tables levels below it. The order must
// follow the level numbers.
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

// One subscribed book: prices of the product's class, within a range around yesterday's close. The centre
// follows the price model a tick a push, so it shows what the product's board shows; the quantity standing at a
// price stays until a push changes it, so that a book shows which quantities changed lately. A calendar
// spread's price is its first month's price less its second month's. A plain book's volume is the day's volume
// of its contract at the model's present, the one the board and the daily bars show.
struct Book {
    // SCOCD stays empty for a plain book. For an SCO book, Gen holds the first month's six digits
    // followed by the second month's six.
    QString ToriCD, ShiCD, ShnCD, SCOCD, Gen;
    // The walk of the plain contract, or of an SCO book's first month.
    PriceWalk walk;
    // Set only by ScoKind::Price; PriceAt subtracts it when present.
    std::optional<PriceWalk> second;
    // Yesterday's close, or for an SCO book the first month's close less the second's. Range and
    // the limits are centred on it.
    int64_t base = 0;
    // The centre the snapshot shows. It moves at most one tick per Move and always stays within
    // base ± Range.
    int64_t price = 0;
    std::optional<DayTally> day;  // a plain book's
    // State of a multiply-add generator, started from a hash of the key, so the same key always
    // yields the same sequence of quantity changes.
    uint32_t seed = 0;
    // A price missing from this map falls back to QuantityAt's hashed quantity.
    QHash<int64_t, int32_t> depth;  // the quantities changed so far, by price

    int64_t Tick() const { return walk.Tick(); }
    QString Text(int64_t value) const { return walk.Text(value); }

    // Example: first month at 10200 and second at 10050 give a spread of 150.
    int64_t PriceAt(int64_t now) const { return second ? walk.At(now) - second->At(now) : walk.At(now); }

    // A tenth of the base price, never less than twenty ticks so that a small spread still moves.
    int64_t Range() const { return std::max(base / 10 / Tick() * Tick(), 20 * Tick()); }

    // The centre moves a tick towards the model's price; one push in four changes the quantity at one price
    // near it.
    void Move(int64_t now)
    {
        const int64_t target = PriceAt(now);
        // Example: price 1000, target 1020 and tick 5 step to 1005. The centre follows the model
        // gradually, however far the model jumps.
        const int64_t step = target > price ? Tick() : target < price ? -Tick() : 0;
        // These bounds are the trade limits AddKindFields sends, so the centre never shows outside
        // them.
        price = std::clamp(price + step, base - Range(), base + Range());
        // Only a plain book keeps a day tally, advanced here so that Deki follows the model.
        if (day)
            day->Advance(walk, now);
        // Unsigned arithmetic wraps modulo 2^32, so the sequence never overflows into undefined
        // behaviour.
        seed = seed * 1103515245u + 12345u;
        // Bits 8 and up choose an offset of -10..10 ticks from the centre, the span of the ladder.
        const int64_t at = price + (int64_t((seed >> 8) % 21) - 10) * Tick();
        // Bits 24 and up decide the one-in-four change, and the centre itself is never given a
        // quantity. Bits 16 and up give a quantity of 1..40.
        if ((seed >> 24) % 4 == 0 && at != price)
            depth.insert(at, int32_t((seed >> 16) % 40 + 1));
    }

    // A price no push changed yet has a quantity of its own.
    int32_t QuantityAt(int64_t at) const { return depth.value(at, int32_t(qHash(at, 7) % 40 + 1)); }

    // Works for both data classes through the setters they share. The kind-specific fields are
    // added by choosing the AddKindFields overload for the type.
    template <typename Data>
    std::shared_ptr<Data> Snapshot() const
    {
        auto data = std::make_shared<Data>();
        data->SetToriCD(ToriCD);
        data->SetShiCD(ShiCD);
        data->SetShnCD(ShnCD);
        data->SetGen(Gen);
        data->SetNedanTani(Text(Tick()));
        // Level i+1 lies (i+1) ticks from the centre on each side; for example, with price 1000
        // and tick 5, level 1 is 1005 above and 995 below.
        for (int i = 0; i < 10; ++i) {
            (data.get()->*kUNedan[size_t(i)])(Text(price + (i + 1) * Tick()));
            (data.get()->*kUMaisu[size_t(i)])(QuantityAt(price + (i + 1) * Tick()));
            (data.get()->*kKNedan[size_t(i)])(Text(price - (i + 1) * Tick()));
            (data.get()->*kKMaisu[size_t(i)])(QuantityAt(price - (i + 1) * Tick()));
        }
        data->SetCenterNedan(Text(price));
        // Resolved at compile time by Data: ItaData gets the day and limit fields, and ItaSCOData
        // gets the SCO counterpart.
        AddKindFields(*data);
        return data;
    }

    void AddKindFields(ItaData& data) const
    {
        data.SetZenjitsu(Text(base));
        // An SCO book has no tally, and any book without one reports zero volume.
        data.SetDeki(int32_t(day ? day->Volume() : 0));
        data.SetGenzai(Text(price));
        // The change is measured from the centre shown, not from the model's price.
        data.SetZenjitsuhi(Text(price - base));
        data.SetKijunne(Text(base));
        // The same base ± Range that Move clamps to, and that the price-limit request reports as
        // Nehaba.
        data.SetTradeUpperLimitNedan(Text(base + Range()));
        data.SetTradeLowerLimitNedan(Text(base - Range()));
    }

    // A calendar spread's counterpart is the same product.
    void AddKindFields(ItaSCOData& data) const
    {
        data.SetSCOCD(SCOCD);
        data.SetSouToriCD(ToriCD);
        data.SetSouShiCD(ShiCD);
        data.SetSouShnCD(ShnCD);
    }
};

// The separator keeps ("AB","C") apart from ("A","BC"). A plain book's empty SCOCD still takes a
// field, so its key never collides with an SCO key.
QString KeyOf(const Book& book)
{
    return QStringList{book.ToriCD, book.ShiCD, book.ShnCD, book.SCOCD, book.Gen}.join(u'|');
}

// What differs between the two kinds: their messages, the key and the prices a book starts from.
struct PlainKind {
    using Request = GetIta;
    using Reply = GetItaReply;
    using Data = ItaData;
    using End = EndGetItaRequest;
    using Executed = ItaDataExecutedNotify;
    // The object name under which the feed is found among the connection's direct children. Each
    // kind has its own name, so both feeds can live on one connection.
    static constexpr const char* FeedName = "OrderBookFeed";

    // A template so that both the subscription and the end message can be read; both give the same
    // key getters, so an end finds its book.
    template <typename Message>
    static Book BookOf(const Message& message)
    {
        Book book;
        book.ToriCD = message.ToriCD();
        book.ShiCD = message.ShiCD();
        book.ShnCD = message.ShnCD();
        book.Gen = message.Gen();
        return book;
    }
    // The tally is made from the walk and advanced to the present, so the first snapshot already
    // shows the day's volume so far.
    static void Price(Book& book, const PriceModel& model)
    {
        book.walk = model.Of(book.ToriCD, book.ShiCD, book.ShnCD, book.Gen);
        book.base = book.walk.PreviousClose();
        book.day.emplace(book.walk);
        book.day->Advance(book.walk, model.Now(book.walk));
    }
};

struct ScoKind {
    using Request = GetItaSCO;
    using Reply = GetItaSCOReply;
    using Data = ItaSCOData;
    using End = EndGetItaSCORequest;
    using Executed = ItaSCODataExecutedNotify;
    static constexpr const char* FeedName = "ScoBookFeed";

    template <typename Message>
    static Book BookOf(const Message& message)
    {
        // Reuses the plain key, then adds the SCO code.
        Book book = PlainKind::BookOf(message);
        book.SCOCD = message.SCOCD();
        return book;
    }
    // The month pair is the first month's six digits, then the second's.
    static void Price(Book& book, const PriceModel& model)
    {
        // For example, a Gen of twelve digits splits into walks for months 1–6 and 7–12 of those
        // digits, each looked up as an ordinary contract.
        book.walk = model.Of(book.ToriCD, book.ShiCD, book.ShnCD, book.Gen.left(6));
        book.second = model.Of(book.ToriCD, book.ShiCD, book.ShnCD, book.Gen.mid(6, 6));
        // Example: closes of 10200 and 10050 give a base of 150.
        book.base = book.walk.PreviousClose() - book.second->PreviousClose();
    }
};

// A book starts at the model's present price; the subscription and the price-limit answer agree.
template <typename Kind, typename Message>
Book Start(const Message& message, const PriceModel& model)
{
    Book book = Kind::BookOf(message);
    // Seeded from the key with a fixed hash seed, so a resubscribed book repeats its quantity
    // changes.
    book.seed = uint32_t(qHash(KeyOf(book), 11));
    Kind::Price(book, model);
    // Start clamps the starting price the same way Move does, so even the first snapshot is within
    // the limits. The price-limit request also goes through Start, so both answers share one base
    // and range.
    book.price = std::clamp(book.PriceAt(model.Now(book.walk)), book.base - book.Range(), book.base + book.Range());
    return book;
}

// The subscriptions of one kind on one connection; it goes with the connection.
template <typename Kind>
class BookFeed : public QObject {
public:
    // Parented to the connection, so Qt deletes the feed with it. A Rate below 1 is raised to 1.
    BookFeed(InfoSession& session, QObject* connection, OrderBookService::Settings settings,
             std::shared_ptr<const PriceModel> model)
        : QObject(connection), session_(session), model_(std::move(model)), rate_(std::max(1, settings.Rate))
    {
        // Example: Rate 4 gives one push every 250 ms. Rate 300 gives a 5 ms tick, batched in
        // Tick.
        timer_.setInterval(rate_ > 200 ? 5 : 1000 / rate_);
        connect(&timer_, &QTimer::timeout, this, [this] { Tick(); });
    }

    // The first call on a connection creates and names the feed. Later calls find it by name, so
    // every request of that connection reaches the same books.
    static BookFeed& Of(InfoSession& session, OrderBookService::Settings settings,
                        const std::shared_ptr<const PriceModel>& model)
    {
        static const QString name = QString::fromLatin1(Kind::FeedName);
        auto* connection = dynamic_cast<QObject*>(&session);
        QObject* found = connection ? connection->findChild<QObject*>(name, Qt::FindDirectChildrenOnly) : nullptr;
        if (found)
            return *static_cast<BookFeed*>(found);
        auto* feed = new BookFeed(session, connection, settings, model);
        feed->setObjectName(name);
        return *feed;
    }

    // A repeated key keeps the existing book, with its moved centre and changed quantities, but
    // still sends a fresh snapshot. The timer starts with the first subscription.
    void Subscribe(Book book)
    {
        const QString key = KeyOf(book);
        if (!index_.contains(key)) {
            index_.insert(key, qsizetype(books_.size()));
            books_.push_back(std::move(book));
        }
        // `template` is needed because Book's member template is called on a dependent type.
        session_.Send(books_[size_t(index_.value(key))].template Snapshot<typename Kind::Data>());
        if (!timer_.isActive())
            timer_.start();
    }

    // An unknown key is ignored. Erasing shifts the later books down, so the index is rebuilt from
    // the remaining keys, and the timer stops when none are left.
    void End(const QString& key)
    {
        if (!index_.contains(key))
            return;
        books_.erase(books_.begin() + index_.value(key));
        index_.clear();
        for (size_t i = 0; i < books_.size(); ++i)
            index_.insert(KeyOf(books_[i]), qsizetype(i));
        if (books_.empty())
            timer_.stop();
    }

private:
    // Example: Rate 300 first earns 300 credit, giving a batch of 1 with 100 left over. The next
    // tick brings it to 400, a batch of 2 with 0 left, so 3 pushes every 10 ms.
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
            // While the session is silent, the rest of the batch is dropped; its credit is already
            // spent.
            if (books_.empty() || session_.Silent)
                return;
            // Wrapped on each use because End may have shrunk the list since the last push.
            next_ = next_ % books_.size();
            Book& book = books_[next_++];
            // The book is moved to the model's present before its snapshot is taken.
            book.Move(model_->Now(book.walk));
            session_.Send(book.template Snapshot<typename Kind::Data>());
        }
    }

    InfoSession& session_;
    std::shared_ptr<const PriceModel> model_;
    QTimer timer_;
    std::vector<Book> books_;
    // Key to position in books_, rebuilt after every End.
    QHash<QString, qsizetype> index_;
    // Round-robin position: each push takes the next book.
    size_t next_ = 0;
    int rate_ = 1;
    // The rate left over between 5 ms ticks, always below 200.
    int credit_ = 0;
};

} // namespace

OrderBookService::OrderBookService(Settings settings, std::shared_ptr<const MasterFixtures> fixtures,
                                   std::shared_ptr<const PriceModel> model)
    : settings_(settings), fixtures_(std::move(fixtures)), model_(std::move(model))
{
}

// False without fixtures. Otherwise the SCO master is searched linearly for a product whose five
// key parts match, including the month pair in its Gens.
bool OrderBookService::Listed(const QString& tori, const QString& shi, const QString& shn, const QString& sco,
                              const QString& gen) const
{
    if (!fixtures_)
        return false;
    for (const auto& product : fixtures_->All().ItaSCOShnMasterDatas()) {
        if (product->ToriCD() == tori && product->ShiCD() == shi && product->ShnCD() == shn
            && product->SCOCD() == sco && product->Gens().contains(gen))
            return true;
    }
    return false;
}

// The handlers capture this and the counts by reference, which is why the service has to outlive
// the table's use.
template <typename Kind>
void OrderBookService::RegisterKind(RequestTable& table, Counts& counts)
{
    using Request = typename Kind::Request;
    table.Add(Request::kDataType, [this, &counts](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const Request&>(message);
        // Every request is counted, including SCO requests that get no ladder.
        ++counts.Requests;
        auto reply = std::make_shared<typename Kind::Reply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        // Only the SCO reply has an SCO code, so this branch is compiled only for that kind.
        if constexpr (std::is_same_v<Kind, ScoKind>)
            reply->SetSCOCD(request.SCOCD());
        reply->SetGen(request.Gen());
        // The reply goes out before the fixture check, so an unlisted SCO pair still gets its
        // reply but no snapshots.
        session.Send(reply);
        const Book book = Start<Kind>(request, *model_);
        if constexpr (std::is_same_v<Kind, ScoKind>) {
            if (!Listed(book.ToriCD, book.ShiCD, book.ShnCD, book.SCOCD, book.Gen)) {
                std::fprintf(stderr, "infoserver: no SCO book %s in the fixtures\n", KeyOf(book).toUtf8().constData());
                return;
            }
        }
        // Subscribing sends the first snapshot at once.
        BookFeed<Kind>::Of(session, settings_, model_).Subscribe(book);
    });
    // The end key is built with the same BookOf and KeyOf as the subscription, so it matches.
    // Every end is counted, even one for an unknown key.
    table.Add(Kind::End::kDataType, [this, &counts](const brindle::StandardData& message, InfoSession& session) {
        ++counts.Ends;
        BookFeed<Kind>::Of(session, settings_, model_).End(KeyOf(Kind::BookOf(static_cast<const typename Kind::End&>(message))));
    });
    // Executed notices are accepted and ignored.
    table.Add(Kind::Executed::kDataType, [](const brindle::StandardData&, InfoSession&) {});
}

void OrderBookService::Register(RequestTable& table)
{
    RegisterKind<PlainKind>(table, plain_);
    RegisterKind<ScoKind>(table, sco_);
    // The price-limit request builds a full plain book only to read its range and base; nothing is
    // subscribed.
    table.Add(GetItaNehaba::kDataType, [this](const brindle::StandardData& message, InfoSession& session) {
        const auto& request = static_cast<const GetItaNehaba&>(message);
        const Book book = Start<PlainKind>(request, *model_);
        auto reply = std::make_shared<GetItaNehabaReply>();
        reply->SetToriCD(request.ToriCD());
        reply->SetShiCD(request.ShiCD());
        reply->SetShnCD(request.ShnCD());
        reply->SetGen(request.Gen());
        // Example: a base of 12000 and tick 5 answer with Nehaba 1200 and Kijunne 12000.
        reply->SetNehaba(book.Text(book.Range()));
        reply->SetKijunne(book.Text(book.base));
        session.Send(reply);
    });
}

} // namespace larkspan
