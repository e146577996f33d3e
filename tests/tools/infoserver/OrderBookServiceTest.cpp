#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceModel.h"

#include "larkspan/messages/masters/ItaSCOShnMaster.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/GetItaSCOReply.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tests/tools/infoserver/RecordingSession.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

namespace larkspan {
namespace {

using test::RecordingSession;

struct ScoKey {
    const char* tori;
    const char* shi;
    const char* shn;
    const char* sco;
    const char* gen;
};

template <typename M>
std::shared_ptr<M> Keyed(const ScoKey& key)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(QString::fromUtf8(key.tori));
    message->SetShiCD(QString::fromUtf8(key.shi));
    message->SetShnCD(QString::fromUtf8(key.shn));
    message->SetSCOCD(QString::fromUtf8(key.sco));
    message->SetGen(QString::fromUtf8(key.gen));
    return message;
}

class OrderBookServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fixtures = std::make_shared<MasterFixtures>();
        ASSERT_TRUE(fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) << fixtures->Error().toStdString();
        fixtures_ = fixtures;
        // A fast day, so that a spread moves within the few seconds a test pushes.
        service_ = std::make_unique<OrderBookService>(OrderBookService::Settings{1000}, fixtures_,
                                                      std::make_shared<const PriceModel>(fixtures_, 600));
        service_->Register(table_);
    }

    template <typename M>
    void Send(const std::shared_ptr<M>& message, RecordingSession& session)
    {
        ASSERT_TRUE(table_.Handle(M::kDataType, *message, session));
    }

    std::shared_ptr<const MasterFixtures> fixtures_;
    RequestTable table_;
    std::unique_ptr<OrderBookService> service_;
};

// The twenty prices of a snapshot from the top sell level down to the lowest buy level.
template <typename Data>
QStringList Ladder(const Data& data)
{
    return {data.UNedan10(), data.UNedan9(), data.UNedan8(), data.UNedan7(), data.UNedan6(), data.UNedan5(),
            data.UNedan4(),  data.UNedan3(), data.UNedan2(), data.UNedan1(), data.KNedan1(), data.KNedan2(),
            data.KNedan3(),  data.KNedan4(), data.KNedan5(), data.KNedan6(), data.KNedan7(), data.KNedan8(),
            data.KNedan9(),  data.KNedan10()};
}

// Every product and month pair the SCO chooser lists gets its reply, then a ladder a window can show whole:
// twenty prices a tick apart around the centre, written with the tick's decimals, and quantities on every level.
TEST_F(OrderBookServiceTest, EveryListedScoPairGetsItsReplyThenALadderAroundItsCentre)
{
    int pairs = 0;
    for (const auto& product : fixtures_->All().ItaSCOShnMasterDatas()) {
        for (const QString& gen : product->Gens()) {
            SCOPED_TRACE((product->ShnCD() + u'/' + product->SCOCD() + u'/' + gen).toStdString());
            RecordingSession session;
            const QByteArray codes[] = {product->ToriCD().toUtf8(), product->ShiCD().toUtf8(),
                                        product->ShnCD().toUtf8(), product->SCOCD().toUtf8(), gen.toUtf8()};
            const ScoKey key{codes[0].constData(), codes[1].constData(), codes[2].constData(), codes[3].constData(),
                             codes[4].constData()};
            Send(Keyed<GetItaSCO>(key), session);
            ASSERT_EQ(session.sent.size(), 2u);
            auto* reply = dynamic_cast<const GetItaSCOReply*>(session.sent[0].get());
            ASSERT_TRUE(reply) << "the reply comes first";
            EXPECT_EQ(reply->ToString(), Keyed<GetItaSCOReply>(key)->ToString());
            auto* first = dynamic_cast<const ItaSCOData*>(session.sent[1].get());
            ASSERT_TRUE(first);
            EXPECT_EQ(QStringList({first->ToriCD(), first->ShiCD(), first->ShnCD(), first->SCOCD(), first->Gen()}),
                      QStringList({product->ToriCD(), product->ShiCD(), product->ShnCD(), product->SCOCD(), gen}));
            EXPECT_EQ(first->SouShnCD(), product->ShnCD());

            const QString tani = first->NedanTani();
            const qsizetype decimals = tani.contains(u'.') ? tani.size() - tani.indexOf(u'.') - 1 : 0;
            const double tick = tani.toDouble();
            const double centre = first->CenterNedan().toDouble();
            ASSERT_GT(tick, 0.0);
            EXPECT_GT(centre - 10 * tick, 0.0) << "a spread of zero would read as no centre at all";
            const QStringList ladder = Ladder(*first);
            for (qsizetype i = 0; i < ladder.size(); ++i) {
                const int steps = i < 10 ? 10 - int(i) : 9 - int(i);
                EXPECT_NEAR(ladder[i].toDouble(), centre + steps * tick, tick / 100) << ladder[i].toStdString();
                const qsizetype point = ladder[i].indexOf(u'.');
                EXPECT_EQ(point < 0 ? 0 : ladder[i].size() - point - 1, decimals) << ladder[i].toStdString();
            }
            for (int32_t quantity : {first->UMaisu1(), first->UMaisu10(), first->KMaisu1(), first->KMaisu10()})
                EXPECT_GT(quantity, 0);
            ++pairs;
        }
    }
    EXPECT_GT(pairs, 0);
}

// A key the fixtures do not list, or one whose parts arrive in another order, is answered but never pushed.
TEST_F(OrderBookServiceTest, AnUnlistedOrMisorderedScoKeyGetsItsReplyButNoLadder)
{
    const ScoKey cases[] = {
        {"01", "1", "11", "1", "202612202703"},  // a month pair the product does not offer
        {"01", "1", "11", "3", "202612202702"},  // an SCO code of another product
        {"01", "1", "99", "1", "202612202702"},  // no such product
        {"01", "1", "11", "202612202702", "1"},  // SCO code and months swapped
        {"01", "1", "11", "1", "202612"},        // a single month, as a plain book would send
    };
    for (const ScoKey& key : cases) {
        SCOPED_TRACE(std::string(key.shn) + "/" + key.sco + "/" + key.gen);
        RecordingSession session;
        Send(Keyed<GetItaSCO>(key), session);
        EXPECT_EQ(session.Of<GetItaSCOReply>().size(), 1u);
        test::Spin(60);
        EXPECT_TRUE(session.Of<ItaSCOData>().empty());
    }
    EXPECT_EQ(service_->Sco().Requests, int64_t(std::size(cases)));
}

// Each kind keeps its own subscriptions: ending one book stops it and leaves the others of either kind running,
// and the counts tell the requests and ends of each kind apart.
TEST_F(OrderBookServiceTest, EndStopsOneBookOnlyAndEachKindIsCountedApart)
{
    RecordingSession session;
    const ScoKey near{"01", "1", "11", "1", "202612202702"};
    const ScoKey far{"01", "1", "12", "1", "202702202704"};
    auto plain = std::make_shared<GetIta>();
    plain->SetToriCD(QStringLiteral("01"));
    plain->SetShiCD(QStringLiteral("1"));
    plain->SetShnCD(QStringLiteral("11"));
    plain->SetGen(QStringLiteral("202612"));
    Send(Keyed<GetItaSCO>(near), session);
    Send(Keyed<GetItaSCO>(far), session);
    Send(plain, session);
    auto pushesOf = [&session](const QString& shn) {
        return std::count_if(session.sent.begin(), session.sent.end(), [&shn](const auto& message) {
            auto* data = dynamic_cast<const ItaSCOData*>(message.get());
            return data && data->ShnCD() == shn;
        });
    };
    ASSERT_TRUE(test::WaitFor([&] { return pushesOf(QStringLiteral("11")) >= 3 && pushesOf(QStringLiteral("12")) >= 3; }));

    Send(Keyed<EndGetItaSCORequest>(near), session);
    const auto ended = pushesOf(QStringLiteral("11"));
    const auto others = pushesOf(QStringLiteral("12"));
    const auto plainBooks = session.Of<ItaData>().size();
    test::Spin(200);
    EXPECT_EQ(pushesOf(QStringLiteral("11")), ended) << "an ended SCO book is not pushed any more";
    EXPECT_GT(pushesOf(QStringLiteral("12")), others) << "the other SCO book goes on";
    EXPECT_GT(session.Of<ItaData>().size(), plainBooks) << "the plain book goes on";

    auto endPlain = std::make_shared<EndGetItaRequest>();
    endPlain->SetToriCD(plain->ToriCD());
    endPlain->SetShiCD(plain->ShiCD());
    endPlain->SetShnCD(plain->ShnCD());
    endPlain->SetGen(plain->Gen());
    Send(endPlain, session);
    EXPECT_EQ(service_->Sco().Requests, 2);
    EXPECT_EQ(service_->Sco().Ends, 1);
    EXPECT_EQ(service_->Plain().Requests, 1);
    EXPECT_EQ(service_->Plain().Ends, 1);
}

// The quantities of a snapshot by price text.
QHash<QString, int32_t> DepthOf(const ItaSCOData& data)
{
    const QStringList prices = Ladder(data);
    const int32_t quantities[] = {data.UMaisu10(), data.UMaisu9(), data.UMaisu8(), data.UMaisu7(), data.UMaisu6(),
                                  data.UMaisu5(),  data.UMaisu4(), data.UMaisu3(), data.UMaisu2(), data.UMaisu1(),
                                  data.KMaisu1(),  data.KMaisu2(), data.KMaisu3(), data.KMaisu4(), data.KMaisu5(),
                                  data.KMaisu6(),  data.KMaisu7(), data.KMaisu8(), data.KMaisu9(), data.KMaisu10()};
    QHash<QString, int32_t> depth;
    for (qsizetype i = 0; i < prices.size(); ++i)
        depth.insert(prices[i], quantities[i]);
    return depth;
}

// Pushes move the centre a tick at a time and keep the ladder around it, within the book's range; a quantity
// stays with its price and a push changes at most one, so that a book's recent changes stand out.
TEST_F(OrderBookServiceTest, PushedScoLaddersFollowTheirMovingCentre)
{
    RecordingSession session;
    Send(Keyed<GetItaSCO>({"01", "1", "23", "1", "202612202701"}), session);
    ASSERT_TRUE(test::WaitFor([&] { return session.Of<ItaSCOData>().size() >= 2000; }, 10000));
    const auto books = session.Of<ItaSCOData>();
    const double tick = books.front()->NedanTani().toDouble();
    const double start = books.front()->CenterNedan().toDouble();
    bool moved = false;
    for (size_t i = 1; i < books.size(); ++i) {
        const double centre = books[i]->CenterNedan().toDouble();
        EXPECT_LE(std::abs(centre - books[i - 1]->CenterNedan().toDouble()), tick + tick / 100);
        EXPECT_NEAR(books[i]->UNedan1().toDouble(), centre + tick, tick / 100);
        EXPECT_NEAR(books[i]->KNedan1().toDouble(), centre - tick, tick / 100);
        EXPECT_GT(centre - 10 * tick, 0.0);
        moved = moved || centre != start;
        const QHash<QString, int32_t> before = DepthOf(*books[i - 1]);
        const QHash<QString, int32_t> after = DepthOf(*books[i]);
        int changed = 0;
        for (auto level = after.begin(); level != after.end(); ++level)
            changed += before.contains(level.key()) && before.value(level.key()) != level.value();
        EXPECT_LE(changed, 1);
    }
    EXPECT_TRUE(moved);
}

} // namespace
} // namespace larkspan
