#include "tools/infoserver/CandleService.h"
#include "tools/infoserver/DailyBarService.h"
#include "tools/infoserver/FxCandleService.h"
#include "tools/infoserver/IntradayService.h"
#include "tools/infoserver/MasterFixtures.h"
#include "tools/infoserver/OrderBookService.h"
#include "tools/infoserver/PriceBoardService.h"
#include "tools/infoserver/PriceModel.h"

#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"
#include "larkspan/messages/charts/contractlife/FxOneDayData.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/contractlife/OneDayData.h"
#include "larkspan/messages/charts/dailybar/FxInheritanceData.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/dailybar/InheritanceData.h"
#include "larkspan/messages/charts/intraday/DailyData.h"
#include "larkspan/messages/charts/intraday/FxDailyData.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/minute/CandleData.h"
#include "larkspan/messages/charts/minute/FxCandleData.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/messages/scobook/GetItaSCO.h"
#include "larkspan/messages/scobook/ItaSCOData.h"
#include "tests/support/EventLoopWait.h"
#include "tests/support/QStringPrinter.h"
#include "tests/tools/infoserver/RecordingSession.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace larkspan {
namespace {

using test::RecordingSession;

struct Product {
    const char* tori;
    const char* shi;
    const char* shn;
    const char* gen;  // empty for an FX product
    int64_t divisor;  // of its price class: the integer the charts take over the price shown
    int decimals;
};

template <typename M>
std::shared_ptr<M> Keyed(const Product& product, const QString& gen)
{
    auto message = std::make_shared<M>();
    message->SetToriCD(QString::fromLatin1(product.tori));
    message->SetShiCD(QString::fromLatin1(product.shi));
    message->SetShnCD(QString::fromLatin1(product.shn));
    if constexpr (requires { message->SetGen(gen); })
        message->SetGen(gen);
    if constexpr (requires { message->SetUnit(1); })
        message->SetUnit(1);
    if constexpr (requires { message->SetRange(uint8_t(1)); })
        message->SetRange(1);
    if constexpr (requires { message->SetNissuu(uint8_t(2)); })
        message->SetNissuu(2);
    return message;
}

// The text a board shows for a chart's integer, by the price class's rule.
QString Shown(int64_t price, const Product& product)
{
    return QString::number(double(price) / double(product.divisor), 'f', product.decimals);
}

// Every service of the sample server over one price model whose clock stands still until a test sets it: one
// trading second a second from the middle of the day.
class PriceModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto fixtures = std::make_shared<MasterFixtures>();
        ASSERT_TRUE(fixtures->Load(QStringLiteral(INFOSERVER_FIXTURES_DIR))) << fixtures->Error().toStdString();
        model_ = std::make_shared<const PriceModel>(fixtures, 1, [this] { return clockMs_; });
        PriceBoardService::Register(table_, {}, model_);
        books_ = std::make_unique<OrderBookService>(OrderBookService::Settings{}, fixtures, model_);
        books_->Register(table_);
        candles_ = std::make_unique<CandleService>(CandleService::Settings{0}, model_);
        candles_->Register(table_);
        fxCandles_ = std::make_unique<FxCandleService>(0, model_);
        fxCandles_->Register(table_);
        intraday_ = std::make_unique<IntradayService>(IntradayService::Settings{0}, model_);
        intraday_->Register(table_);
        dailyBars_ = std::make_unique<DailyBarService>(DailyBarService::Settings{0}, model_);
        dailyBars_->Register(table_);
    }

    // The first push of type Push that answers the request.
    template <typename Push, typename Request>
    std::shared_ptr<const Push> Ask(const std::shared_ptr<Request>& request)
    {
        RecordingSession session;
        EXPECT_TRUE(table_.Handle(Request::kDataType, *request, session));
        for (const auto& message : session.sent) {
            if (auto push = std::dynamic_pointer_cast<const Push>(message))
                return push;
        }
        ADD_FAILURE() << "no answer of the kind asked for";
        return std::make_shared<const Push>();
    }

    int64_t clockMs_ = 0;
    std::shared_ptr<const PriceModel> model_;
    RequestTable table_;
    std::unique_ptr<OrderBookService> books_;
    std::unique_ptr<CandleService> candles_;
    std::unique_ptr<FxCandleService> fxCandles_;
    std::unique_ptr<IntradayService> intraday_;
    std::unique_ptr<DailyBarService> dailyBars_;
};

// A product's board, book, N-minute candles, intraday points, daily bars and contract-life bars show one present
// price, in its price class: the board's text is the charts' integer divided as the class says, with its
// decimals, and the book is centred on it. A continuation (daily bars) follows the nearest month.
TEST_F(PriceModelTest, EveryServiceOfAProductShowsThePresentPriceOfOneWalk)
{
    const Product products[] = {
        {"01", "1", "11", "202612", 10, 0},   {"01", "1", "11", "202702", 10, 0},
        {"02", "1", "N225", "202612", 10, 0}, {"99", "1", "USDJPY", "", 1000, 3},
        {"99", "1", "EURUSD", "", 10000, 4},
    };
    for (const Product& product : products) {
        const QString gen = QString::fromLatin1(product.gen);
        SCOPED_TRACE(std::string(product.shn) + " " + product.gen);
        QList<int32_t> closes;
        QString board;
        if (gen.isEmpty()) {
            board = Ask<FxNedanData>(Keyed<GetFxNedan>(product, gen))->Genzai();
            closes << Ask<FxCandleData>(Keyed<GetFxCandle>(product, gen))->EndNedan().last()
                   << Ask<FxDailyData>(Keyed<GetFxDaily>(product, gen))->Nedan().last()
                   << Ask<FxInheritanceData>(Keyed<GetFxInheritance>(product, gen))->EndNedan().last()
                   << Ask<FxOneDayData>(Keyed<GetFxOneDay>(product, gen))->EndNedan().last();
        } else {
            board = Ask<NedanData>(Keyed<GetNedan>(product, gen))->Genzai();
            EXPECT_EQ(Ask<ItaData>(Keyed<GetIta>(product, gen))->CenterNedan(), board) << "the book";
            closes << Ask<CandleData>(Keyed<GetCandle>(product, gen))->EndNedan().last()
                   << Ask<DailyData>(Keyed<GetDaily>(product, gen))->Nedan().last()
                   << Ask<OneDayData>(Keyed<GetOneDay>(product, gen))->EndNedan().last();
            if (gen == u"202612")
                closes << Ask<InheritanceData>(Keyed<GetInheritance>(product, gen))->EndNedan().last();
        }
        ASSERT_FALSE(board.isEmpty());
        for (int32_t close : closes)
            EXPECT_EQ(Shown(close, product), board) << close;
    }
}

// A calendar spread's book is centred on its first month's price less its second month's, as the board shows
// them, and stays well above zero.
TEST_F(PriceModelTest, AScoBookIsCentredOnTheSpreadOfItsTwoMonthsBoards)
{
    const Product gold{"01", "1", "11", "", 10, 0};
    auto sco = Keyed<GetItaSCO>(gold, QStringLiteral("202612202702"));
    sco->SetSCOCD(QStringLiteral("1"));
    const auto book = Ask<ItaSCOData>(sco);
    const int near = Ask<NedanData>(Keyed<GetNedan>(gold, QStringLiteral("202612")))->Genzai().toInt();
    const int far = Ask<NedanData>(Keyed<GetNedan>(gold, QStringLiteral("202702")))->Genzai().toInt();
    EXPECT_EQ(book->CenterNedan(), QString::number(near - far));
    EXPECT_GT(book->CenterNedan().toInt(), 10 * book->NedanTani().toInt());
}

// Each bar is consistent (the open and close within the low and the high), its prices are whole ticks of the
// class (for class "1" they end in 0, which the charts' read-outs need), and the bars of one day agree across
// kinds: today's contract-life bar spans today's one-minute candles, yesterday's the intraday points of
// yesterday.
TEST_F(PriceModelTest, BarsAreConsistentAndOneDayAgreesAcrossChartKinds)
{
    const Product gold{"01", "1", "11", "202612", 10, 0};
    const QString gen = QString::fromLatin1(gold.gen);
    const auto days = Ask<OneDayData>(Keyed<GetOneDay>(gold, gen));
    const auto candles = Ask<CandleData>(Keyed<GetCandle>(gold, gen));
    const auto points = Ask<DailyData>(Keyed<GetDaily>(gold, gen));
    const auto consistent = [](const auto& bars) {
        for (qsizetype i = 0; i < bars.Jikan().size(); ++i) {
            const int32_t prices[] = {bars.StartNedan()[i], bars.HighNedan()[i], bars.LowNedan()[i],
                                      bars.EndNedan()[i]};
            EXPECT_LE(bars.LowNedan()[i], std::min(prices[0], prices[3])) << i;
            EXPECT_GE(bars.HighNedan()[i], std::max(prices[0], prices[3])) << i;
            for (int32_t price : prices)
                EXPECT_EQ(price % 100, 0) << i;
        }
    };
    consistent(*days);
    consistent(*candles);
    ASSERT_GE(days->Jikan().size(), 2);
    const qsizetype today = days->Jikan().size() - 1;
    EXPECT_EQ(days->StartNedan()[today], candles->StartNedan().first());
    EXPECT_EQ(days->EndNedan()[today], candles->EndNedan().last());
    const QList<int32_t> highs = candles->HighNedan();
    const QList<int32_t> lows = candles->LowNedan();
    EXPECT_EQ(days->HighNedan()[today], *std::max_element(highs.begin(), highs.end()));
    EXPECT_EQ(days->LowNedan()[today], *std::min_element(lows.begin(), lows.end()));

    // The intraday axis holds seven days of 79200 seconds; with two days asked for, yesterday is the sixth.
    QList<int32_t> yesterday;
    for (qsizetype i = 0; i < points->Jikan().size(); ++i) {
        if (points->Jikan()[i] >= 5 * 79200 && points->Jikan()[i] < 6 * 79200)
            yesterday << points->Nedan()[i];
    }
    ASSERT_FALSE(yesterday.isEmpty());
    EXPECT_EQ(days->StartNedan()[today - 1], yesterday.first());
    EXPECT_EQ(days->EndNedan()[today - 1], yesterday.last());
    EXPECT_EQ(days->HighNedan()[today - 1], *std::max_element(yesterday.begin(), yesterday.end()));
    EXPECT_EQ(days->LowNedan()[today - 1], *std::min_element(yesterday.begin(), yesterday.end()));
}

// A contract's volume of the day is one figure in every window at one present, whether the present lies inside a
// minute, on a minute's first second or at the day's close: the board's and the book's, taken in push by push,
// today's daily bar (of the continuation too, for the nearest month) and contract-life bar, and today's
// one-minute candles added up.
TEST_F(PriceModelTest, ADaysVolumeIsOneFigureInEveryWindowOfAContract)
{
    const Product products[] = {
        {"01", "1", "11", "202612", 10, 0}, {"01", "1", "11", "202702", 10, 0}, {"02", "1", "N225", "202612", 10, 0}};
    // Milliseconds of the model's clock: the middle of the day, half a minute on, a minute on, past the close.
    const int64_t presents[] = {0, 30'000, 60'000, 100'000'000};
    for (const Product& product : products) {
        const QString gen = QString::fromLatin1(product.gen);
        SCOPED_TRACE(std::string(product.shn) + " " + product.gen);
        clockMs_ = 0;
        RecordingSession live;
        ASSERT_TRUE(table_.Handle(GetNedan::kDataType, *Keyed<GetNedan>(product, gen), live));
        ASSERT_TRUE(table_.Handle(GetIta::kDataType, *Keyed<GetIta>(product, gen), live));
        for (const int64_t present : presents) {
            clockMs_ = present;
            SCOPED_TRACE(present);
            const int64_t day = Ask<OneDayData>(Keyed<GetOneDay>(product, gen))->Deki().last();
            EXPECT_GT(day, 0);
            const QList<int32_t> candles = Ask<CandleData>(Keyed<GetCandle>(product, gen))->Deki();
            EXPECT_EQ(std::accumulate(candles.begin(), candles.end(), int64_t(0)), day) << "today's candles";
            if (gen == u"202612") {
                EXPECT_EQ(Ask<InheritanceData>(Keyed<GetInheritance>(product, gen))->Deki().last(), day);
            }
            // The board and the book take the present in at their next push.
            const auto board = [&] { return live.Of<NedanData>().back()->Deki().toLongLong(); };
            const auto book = [&] { return int64_t(live.Of<ItaData>().back()->Deki()); };
            EXPECT_TRUE(test::WaitFor([&] { return board() == day && book() == day; }, 2000))
                << "day " << day << ", board " << board() << ", book " << book();
        }
    }
}

// A price's text carries its class's decimals, a negative change its sign.
TEST(PriceWalkTest, TextsCarryTheDecimalsOfTheirClass)
{
    const struct {
        const char* nedanKbn;
        int64_t price;
        const char* text;
    } cases[] = {
        {"1", 53700, "5370"},   {"1", -300, "-30"},    {"2", 123400, "1234"}, {"3", 12340, "123.4"},
        {"4", 12345, "123.45"}, {"5", 150123, "150.123"}, {"5", -5, "-0.005"}, {"6", 11234, "1.1234"},
        {"9", 53700, "5370"},
    };
    for (const auto& c : cases) {
        const PriceWalk walk(PriceWalk::ScaleOf(QString::fromLatin1(c.nedanKbn)), {}, 86400);
        EXPECT_EQ(walk.Text(c.price), QString::fromLatin1(c.text)) << c.nedanKbn << " " << c.price;
    }
}

} // namespace
} // namespace larkspan
