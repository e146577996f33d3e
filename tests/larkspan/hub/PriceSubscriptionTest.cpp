/*
 * Checks the price subscription that counts boards per contract key: the first board's Get sends
 * one get request, the End that takes the count back to zero sends one end request, and each push
 * is stored so that a later board is filled at once from the latest one. Test boards record the
 * pushes they are shown, and Sent records each outgoing message as its class name and codes.
 * Further cases check the limits on a push's texts in CP932 bytes, the cap on error-log lines, and
 * that a full cache gives up keys without a board first. The FX subscription keys by the product
 * alone, without a month.
 */
#include "larkspan/boards/FxNedanClient.h"
#include "larkspan/boards/NedanClient.h"
#include "larkspan/hub/PriceSubscription.h"
#include "platform/core/Cp932Codec.h"
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"
#include "tests/larkspan/hub/HubTestSupport.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using Subscription = PriceSubscription<NedanData, GetNedan, EndGetNedanRequest, NedanClient,
                                       &NedanClient::ShowNedanDataFromCache>;
using FxSubscription = PriceSubscription<FxNedanData, GetFxNedan, EndGetFxNedanRequest, FxNedanClient,
                                         &FxNedanClient::ShowFxNedanDataFromCache>;

// Records every push it is shown, in order; with fail set it throws instead, so a test can check
// that a board's failure stays out of the subscription.
struct Board : NedanClient {
    std::vector<std::shared_ptr<NedanData>> shown;
    bool fail = false;
    void ShowNedanDataFromCache(const std::shared_ptr<NedanData>& data) override
    {
        if (fail)
            throw platform::NumberedError(5, u"broken"_s);
        shown.push_back(data);
    }
};

struct FxBoard : FxNedanClient {
    std::vector<std::shared_ptr<FxNedanData>> shown;
    void ShowFxNedanDataFromCache(const std::shared_ptr<FxNedanData>& data) override { shown.push_back(data); }
};

// The messages sent, each as its class name and key.
struct Sent {
    QStringList lines;
    // The sender captures this, so the Sent must outlive every subscription given the sender.
    auto Sender()
    {
        return [this](const std::shared_ptr<brindle::StandardData>& message) {
            // Any other message type is ignored; the codes are joined without separators, so 10,
            // 11, 123 and 202506 give "1011123202506".
            if (auto* get = dynamic_cast<GetNedan*>(message.get()))
                lines << u"GetNedan "_s + get->ToriCD() + get->ShiCD() + get->ShnCD() + get->Gen();
            else if (auto* end = dynamic_cast<EndGetNedanRequest*>(message.get()))
                lines << u"EndGetNedanRequest "_s + end->ToriCD() + end->ShiCD() + end->ShnCD() + end->Gen();
            else if (auto* fx = dynamic_cast<GetFxNedan*>(message.get()))
                lines << u"GetFxNedan "_s + fx->ToriCD() + fx->ShiCD() + fx->ShnCD();
            else if (auto* fxEnd = dynamic_cast<EndGetFxNedanRequest*>(message.get()))
                lines << u"EndGetFxNedanRequest "_s + fxEnd->ToriCD() + fxEnd->ShiCD() + fxEnd->ShnCD();
        };
    }
};

// The third name begins the error-log line for a dropped push, which is checked below as
// "SetNedanPool: a push whose …".
constexpr Subscription::TraceNames kNames{"NedanParent_GetNedan", "NedanParent_EndGetNedan", "SetNedanPool"};

// Builds a push for exchange 10, 11; with the default product its key is "1011123" followed by the
// month.
std::shared_ptr<NedanData> Push(const QString& gen, const QString& genzai, const QString& shnCD = u"123"_s)
{
    auto data = std::make_shared<NedanData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(shnCD);
    data->SetGen(gen);
    data->SetGenzai(genzai);
    return data;
}

// The same push as the parser makes it from a received body, its texts views of the body.
std::shared_ptr<NedanData> Received(const std::shared_ptr<NedanData>& push)
{
    // Build must come first so that GetSource holds the encoded body that Analize parses back.
    push->Build();
    auto received = std::make_shared<NedanData>();
    received->SetSource(push->GetSource());
    received->Analize();
    return received;
}

// Get and End always use 10, 11 and 123, and by default month 202506, so the key is
// "1011123202506".
class PriceSubscriptionTest : public ::testing::Test {
protected:
    void Get(Board& board, const QString& gen = u"202506"_s) { subscription.Get(u"10"_s, u"11"_s, u"123"_s, gen, board); }
    void End(const QString& gen = u"202506"_s) { subscription.End(u"10"_s, u"11"_s, u"123"_s, gen); }

    // Declared before the subscription so that it is constructed first and destroyed last.
    Sent sent;
    Subscription subscription{sent.Sender(), kNames};
    Board product, favourites;
};

// The second Get sends nothing, since the count is already above zero, and the first End takes the
// count from 2 to 1 without a message.
TEST_F(PriceSubscriptionTest, TheFirstSubscriberRequestsAndTheLastEnds)
{
    Get(product);
    Get(favourites);
    End();
    EXPECT_EQ(sent.lines, QStringList{u"GetNedan 1011123202506"_s});
    End();
    EXPECT_EQ(sent.lines, (QStringList{u"GetNedan 1011123202506"_s, u"EndGetNedanRequest 1011123202506"_s}));
    const auto* counter = subscription.FindCounter(u"1011123202506"_s);
    ASSERT_NE(counter, nullptr) << "the counter stays";
    EXPECT_EQ(counter->Count, 0);
    EXPECT_TRUE(product.shown.empty());
}

// The second Store under the same key replaces the first; the third board is filled during its
// Get, and no second request goes out because the count never fell to zero.
TEST_F(PriceSubscriptionTest, ALaterSubscriberIsFilledFromTheLatestPush)
{
    Get(product);
    Get(favourites);
    EXPECT_TRUE(favourites.shown.empty()) << "nothing arrived yet";

    const auto older = Push(u"202506"_s, u"980"_s);
    const auto latest = Push(u"202506"_s, u"981"_s);
    subscription.Store(older);
    subscription.Store(latest);
    Board third;
    Get(third);
    ASSERT_EQ(third.shown.size(), 1u);
    EXPECT_EQ(third.shown[0], latest) << "the very object, not a copy";
    EXPECT_EQ(sent.lines.size(), 1);
}

// The three lines are Get, End and Get again; the stored push is not shown to the new board.
TEST_F(PriceSubscriptionTest, ASubscriberAfterTheCountWentBackToZeroWaitsForTheServer)
{
    Get(product);
    subscription.Store(Push(u"202506"_s, u"980"_s));
    End();
    Get(product);
    EXPECT_TRUE(product.shown.empty());
    EXPECT_EQ(sent.lines.size(), 3);
    EXPECT_EQ(sent.lines.last(), u"GetNedan 1011123202506"_s);
    EXPECT_NE(subscription.Cached(u"1011123202506"_s), nullptr) << "the cache is never emptied";
}

// An End with no matching Get sends nothing, and does not push the count below zero either, since
// the next Get still sends a request.
TEST_F(PriceSubscriptionTest, AnUnpairedEndNeverSilencesTheKey)
{
    End(); // never subscribed
    Get(product);
    End();
    End(); // once too often
    Get(product);
    EXPECT_EQ(sent.lines, (QStringList{u"GetNedan 1011123202506"_s, u"EndGetNedanRequest 1011123202506"_s,
                                       u"GetNedan 1011123202506"_s}));
}

// The throwing board is still counted, so the count reaches 2.
TEST_F(PriceSubscriptionTest, AFailingBoardDoesNotFailTheSubscription)
{
    Get(product);
    subscription.Store(Push(u"202506"_s, u"980"_s));
    favourites.fail = true;
    EXPECT_NO_THROW(Get(favourites));
    EXPECT_EQ(subscription.FindCounter(u"1011123202506"_s)->Count, 2);
}

// Each month is its own key with its own request, and a push for 202512, which has no board, is
// still cached.
TEST_F(PriceSubscriptionTest, MonthsAreSeparateKeysAndPushesWithoutSubscriberAreKept)
{
    Get(product, u"202506"_s);
    Get(product, u"202508"_s);
    subscription.Store(Push(u"202512"_s, u"1"_s));
    EXPECT_EQ(sent.lines, (QStringList{u"GetNedan 1011123202506"_s, u"GetNedan 1011123202508"_s}));
    EXPECT_NE(subscription.Cached(u"1011123202512"_s), nullptr);
}

// Texts are measured in CP932 bytes, as received or as set in code: a push past the longest a board can
// show goes nowhere and writes one line to the error log.
TEST_F(PriceSubscriptionTest, APushWithATextLongerThanABoardShowsIsDroppedWithOneLogLine)
{
    using Setter = void (NedanData::*)(QString);
    // field is the name expected in the log line, and kept says whether the push is cached.
    struct Case {
        const char* field;
        Setter set;
        QString text;
        bool kept;
    };
    // So 16 of it make 32 bytes and are kept, and 17 make 34 and are dropped, which shows the
    // limit is counted in bytes, not in characters.
    const QString wide = u"比"_s; // two bytes in CP932
    const Case cases[] = {
        {"Genzai", &NedanData::SetGenzai, QString(32, u'9'), true},
        {"Genzai", &NedanData::SetGenzai, QString(33, u'9'), false},
        {"Zenjituhiritu", &NedanData::SetZenjituhiritu, wide.repeated(16), true},
        {"Zenjituhiritu", &NedanData::SetZenjituhiritu, wide.repeated(17), false},
        {"ShnCD", &NedanData::SetShnCD, QString(33, u'1'), false},
        {"Gen", &NedanData::SetGen, QString(900 * 1024, u'2'), false},
    };
    // Each case runs twice, once as set in code and once after a round trip through Build and
    // Analize.
    for (const bool received : {false, true}) {
        for (const Case& c : cases) {
            // A new log per case, so each case sees only its own lines.
            test::LogFile log;
            auto push = Push(u"202506"_s, u"980"_s);
            (push.get()->*c.set)(c.text);
            // Taken before the round trip replaces push, and the same either way.
            const QString key = push->ToriCD() + push->ShiCD() + push->ShnCD() + push->Gen();
            if (received)
                push = Received(push);
            const std::string what = std::string(c.field) + " of " + std::to_string(c.text.size())
                                     + (received ? ", received" : ", set in code");
            subscription.Store(push);
            // For a dropped push the cache keeps whatever it held before, for example the kept
            // 32-byte Genzai, so dropped means not this object, not necessarily null.
            EXPECT_EQ(subscription.Cached(key) == push, c.kept) << what;
            if (c.kept) {
                EXPECT_TRUE(log.IsEmpty()) << what;
                continue;
            }
            // For example, 17 wide characters give 34.
            const QString bytes = QString::number(platform::Cp932Codec::ByteLength(c.text));
            const QStringList lines = log.Text().split(u"\r\n"_s, Qt::SkipEmptyParts);
            ASSERT_EQ(lines.size(), 1) << what << " (" << log.Text().toStdString() << ")";
            EXPECT_TRUE(lines[0].contains(u"SetNedanPool: a push whose "_s + QLatin1String(c.field) + u" is "_s + bytes
                                          + u" bytes"_s))
                << lines[0].toStdString();
        }
    }
}

// A flood of malformed pushes writes a bounded number of error-log lines, the last saying so: the server
// sets their pace, and the error log must keep room for the line that tells why a session ended.
TEST_F(PriceSubscriptionTest, AFloodOfMalformedPushesLogsABoundedNumberOfLines)
{
    test::LogFile log;
    for (int i = 0; i < 1000; ++i) {
        // A Genzai of 40 bytes is over the 32 kept above, so every one of the 1000 pushes is
        // dropped, yet only 20 lines are written.
        auto push = Push(u"202506"_s, QString(40, u'9'));
        subscription.Store(push);
    }
    const QStringList lines = log.Text().split(u"\r\n"_s, Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 20);
    EXPECT_TRUE(lines.last().endsWith(u"; later ones are not logged"_s)) << lines.last().toStdString();
    EXPECT_FALSE(lines.first().contains(u"later ones"_s));
}

// A contract with a board keeps its latest push whatever else the server pushes; once its last board has
// gone, it is given up like any other.
TEST_F(PriceSubscriptionTest, ASubscribedKeyOutlastsAFloodOfKeysWithoutBoards)
{
    // Stores CachedKeys pushes with products from, from+1 and so on, none of them with a board:
    // enough to fill the whole cache.
    const auto flood = [this](int from) {
        for (int i = from; i < from + Subscription::CachedKeys; ++i)
            subscription.Store(Push(u"202506"_s, u"1"_s, QString::number(i)));
    };
    const QString key = u"1011123202506"_s;
    Get(product); // before its first push: the push's new entry is held
    const auto latest = Push(u"202506"_s, u"980"_s);
    subscription.Store(latest);
    flood(1000);
    EXPECT_EQ(subscription.Cached(key), latest);
    // The held key takes one place, so one flood key must go, and it is the first one, product
    // 1000; the last, 999+CachedKeys, stays.
    EXPECT_EQ(subscription.Cached(u"10111000202506"_s), nullptr) << "the oldest key without a board went";
    EXPECT_NE(subscription.Cached(u"1011"_s + QString::number(999 + Subscription::CachedKeys) + u"202506"_s), nullptr);

    // Filled from the push stored before the flood.
    Get(favourites);
    ASSERT_EQ(favourites.shown.size(), 1u);
    EXPECT_EQ(favourites.shown[0], latest);
    // Two Ends take the count from 2 to 0, which releases the hold, so the second flood can push
    // the key out.
    End();
    End();
    flood(10000);
    EXPECT_EQ(subscription.Cached(key), nullptr) << "without a board it is given up";
}

// Get and End pass an empty month, and the messages carry only three codes.
TEST(FxPriceSubscription, KeysByTheProductAlone)
{
    Sent sent;
    FxSubscription subscription(sent.Sender(), {"FxNedanParent_GetFxNedan", "FxNedanParent_EndGetFxNedan",
                                                "SetFxNedanPool"});
    FxBoard first, second;
    subscription.Get(u"99"_s, u"1"_s, u"USDJPY"_s, {}, first);
    auto data = std::make_shared<FxNedanData>();
    data->SetToriCD(u"99"_s);
    data->SetShiCD(u"1"_s);
    data->SetShnCD(u"USDJPY"_s);
    subscription.Store(data);
    subscription.Get(u"99"_s, u"1"_s, u"USDJPY"_s, {}, second);
    ASSERT_EQ(second.shown.size(), 1u);
    EXPECT_EQ(second.shown[0], data);
    subscription.End(u"99"_s, u"1"_s, u"USDJPY"_s, {});
    // Both boards were counted, so only the second End sends the end request.
    subscription.End(u"99"_s, u"1"_s, u"USDJPY"_s, {});
    EXPECT_EQ(sent.lines, (QStringList{u"GetFxNedan 991USDJPY"_s, u"EndGetFxNedanRequest 991USDJPY"_s}));
}

} // namespace
} // namespace larkspan
