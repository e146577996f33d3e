#include "larkspan/boards/FxNedanClient.h"
#include "larkspan/boards/NedanClient.h"
#include "larkspan/hub/PriceSubscription.h"
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/FxNedanData.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/boards/NedanData.h"

#include <gtest/gtest.h>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using Subscription = PriceSubscription<NedanData, GetNedan, EndGetNedanRequest, NedanClient,
                                       &NedanClient::ShowNedanDataFromCache>;
using FxSubscription = PriceSubscription<FxNedanData, GetFxNedan, EndGetFxNedanRequest, FxNedanClient,
                                         &FxNedanClient::ShowFxNedanDataFromCache>;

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
    auto Sender()
    {
        return [this](const std::shared_ptr<brindle::StandardData>& message) {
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

constexpr Subscription::TraceNames kNames{"NedanParent_GetNedan", "NedanParent_EndGetNedan", "SetNedanPool"};

std::shared_ptr<NedanData> Push(const QString& gen, const QString& genzai)
{
    auto data = std::make_shared<NedanData>();
    data->SetToriCD(u"10"_s);
    data->SetShiCD(u"11"_s);
    data->SetShnCD(u"123"_s);
    data->SetGen(gen);
    data->SetGenzai(genzai);
    return data;
}

class PriceSubscriptionTest : public ::testing::Test {
protected:
    void Get(Board& board, const QString& gen = u"202506"_s) { subscription.Get(u"10"_s, u"11"_s, u"123"_s, gen, board); }
    void End(const QString& gen = u"202506"_s) { subscription.End(u"10"_s, u"11"_s, u"123"_s, gen); }

    Sent sent;
    Subscription subscription{sent.Sender(), kNames};
    Board product, favourites;
};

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

TEST_F(PriceSubscriptionTest, AFailingBoardDoesNotFailTheSubscription)
{
    Get(product);
    subscription.Store(Push(u"202506"_s, u"980"_s));
    favourites.fail = true;
    EXPECT_NO_THROW(Get(favourites));
    EXPECT_EQ(subscription.FindCounter(u"1011123202506"_s)->Count, 2);
}

TEST_F(PriceSubscriptionTest, MonthsAreSeparateKeysAndPushesWithoutSubscriberAreKept)
{
    Get(product, u"202506"_s);
    Get(product, u"202508"_s);
    subscription.Store(Push(u"202512"_s, u"1"_s));
    EXPECT_EQ(sent.lines, (QStringList{u"GetNedan 1011123202506"_s, u"GetNedan 1011123202508"_s}));
    EXPECT_NE(subscription.Cached(u"1011123202512"_s), nullptr);
}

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
    subscription.End(u"99"_s, u"1"_s, u"USDJPY"_s, {});
    EXPECT_EQ(sent.lines, (QStringList{u"GetFxNedan 991USDJPY"_s, u"EndGetFxNedanRequest 991USDJPY"_s}));
}

} // namespace
} // namespace larkspan
