#include "HubTestSupport.h"

#include "larkspan/foundation/LoadedForms.h"
#include "larkspan/hub/InfoFacade.h"
#include "larkspan/hub/MainWindow.h"
#include "larkspan/messages/boards/EndGetFxNedanRequest.h"
#include "larkspan/messages/boards/EndGetNedanRequest.h"
#include "larkspan/messages/boards/GetFxNedan.h"
#include "larkspan/messages/boards/GetNedan.h"
#include "larkspan/messages/charts/contractlife/EndGetFxOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/EndGetOneDayRequest.h"
#include "larkspan/messages/charts/contractlife/GetFxOneDay.h"
#include "larkspan/messages/charts/contractlife/GetOneDay.h"
#include "larkspan/messages/charts/dailybar/EndGetFxInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/EndGetInheritanceRequest.h"
#include "larkspan/messages/charts/dailybar/GetFxInheritance.h"
#include "larkspan/messages/charts/dailybar/GetInheritance.h"
#include "larkspan/messages/charts/intraday/EndGetDailyRequest.h"
#include "larkspan/messages/charts/intraday/EndGetFxDailyRequest.h"
#include "larkspan/messages/charts/intraday/GetDaily.h"
#include "larkspan/messages/charts/intraday/GetFxDaily.h"
#include "larkspan/messages/charts/minute/EndGetCandleRequest.h"
#include "larkspan/messages/charts/minute/EndGetFxCandleRequest.h"
#include "larkspan/messages/charts/minute/GetCandle.h"
#include "larkspan/messages/charts/minute/GetFxCandle.h"
#include "larkspan/messages/orderbook/EndGetItaRequest.h"
#include "larkspan/messages/orderbook/GetIta.h"
#include "larkspan/messages/scobook/EndGetItaSCORequest.h"
#include "larkspan/messages/scobook/GetItaSCO.h"

#include <gtest/gtest.h>

namespace larkspan::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The kind of window a subscription request or end request is for; the price boards' also name the
// product, which tells the favourites board (product 11) from the price board (product 22). Other messages
// give nothing.
QString KindOf(int32_t type, const brindle::StandardData* message, bool& end)
{
    static const struct {
        int32_t get, endGet;
        const char* kind;
    } kinds[] = {
        {GetDaily::kDataType, EndGetDailyRequest::kDataType, "Daily"},
        {GetCandle::kDataType, EndGetCandleRequest::kDataType, "Candle"},
        {GetOneDay::kDataType, EndGetOneDayRequest::kDataType, "OneDay"},
        {GetInheritance::kDataType, EndGetInheritanceRequest::kDataType, "Inheritance"},
        {GetIta::kDataType, EndGetItaRequest::kDataType, "Ita"},
        {GetItaSCO::kDataType, EndGetItaSCORequest::kDataType, "ItaSCO"},
        {GetFxNedan::kDataType, EndGetFxNedanRequest::kDataType, "FxNedan"},
        {GetFxDaily::kDataType, EndGetFxDailyRequest::kDataType, "FxDaily"},
        {GetFxCandle::kDataType, EndGetFxCandleRequest::kDataType, "FxCandle"},
        {GetFxOneDay::kDataType, EndGetFxOneDayRequest::kDataType, "FxOneDay"},
        {GetFxInheritance::kDataType, EndGetFxInheritanceRequest::kDataType, "FxInheritance"},
    };
    if (const auto* get = dynamic_cast<const GetNedan*>(message)) {
        end = false;
        return u"Nedan "_s + get->ShnCD();
    }
    if (const auto* endGet = dynamic_cast<const EndGetNedanRequest*>(message)) {
        end = true;
        return u"Nedan "_s + endGet->ShnCD();
    }
    for (const auto& kind : kinds) {
        if (type == kind.get || type == kind.endGet) {
            end = type == kind.endGet;
            return QString::fromLatin1(kind.kind);
        }
    }
    return {};
}

class ReopenOrderTest : public EveryFamilyClientTest {
protected:
    ReopenOrderTest()
        : EveryFamilyClientTest(
              {u"ShowFavNedan=True"_s, u"ShowFxInheritances=99:1:USDJPY,"_s, u"ShowFxOneDays=99:1:USDJPY,"_s,
               u"ShowFxCandles=99:1:USDJPY,"_s, u"ShowFxDailys=99:1:USDJPY,"_s, u"ShowFxNedans=99:1:USDJPY,"_s,
               u"ShowItaSCOs=01:1:11:S1:202612202702,"_s, u"ShowItas=01:1:11:202612,"_s, u"ShowInheritances=01:1:11,"_s,
               u"ShowOneDays=01:1:11:202612,"_s, u"ShowCandles=01:1:11:202612,"_s, u"ShowDailys=01:1:11:202612,"_s,
               u"ShowNedans=01:1:22,"_s, u"[FavNedanList]"_s, u"Key1=01,1,11,202612,銘柄11,10"_s})
    {
    }

    // The kinds of the requests (or of the end requests) the server received, in order; a kind asked for
    // twice in a row counts once.
    QStringList Kinds(bool ends) const
    {
        QStringList kinds;
        for (qsizetype i = 0; i < server.messages.size(); ++i) {
            bool end = false;
            const auto& message = server.messages[i];
            const QString kind = message ? KindOf(server.received[i], message.get(), end) : QString();
            if (!kind.isEmpty() && end == ends && (kinds.isEmpty() || kinds.last() != kind))
                kinds << kind;
        }
        return kinds;
    }
};

// The saved windows reopen kind by kind, the favourites board first; at the end the favourites board closes
// first and then the kinds in the order their lists are rebuilt. The server sees the requests in that order.
TEST_F(ReopenOrderTest, TheServerSeesTheKindsInTheFixedOrdersOfReopeningAndClosing)
{
    facade.LoadMain(u"C"_s, u"A"_s);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Kinds(false).size() == 13; })) << Kinds(false).join(u' ').toStdString();
    EXPECT_EQ(Kinds(false), (QStringList{u"Nedan 11"_s, u"Nedan 22"_s, u"Daily"_s, u"Candle"_s, u"OneDay"_s,
                                         u"Inheritance"_s, u"Ita"_s, u"ItaSCO"_s, u"FxNedan"_s, u"FxDaily"_s,
                                         u"FxCandle"_s, u"FxOneDay"_s, u"FxInheritance"_s}));

    facade.UnloadMain();
    ASSERT_TRUE(WaitFor([&] { return Kinds(true).size() == 13; })) << Kinds(true).join(u' ').toStdString();
    EXPECT_EQ(Kinds(true), (QStringList{u"Nedan 11"_s, u"Daily"_s, u"Candle"_s, u"OneDay"_s, u"Inheritance"_s,
                                        u"Ita"_s, u"ItaSCO"_s, u"Nedan 22"_s, u"FxNedan"_s, u"FxDaily"_s,
                                        u"FxCandle"_s, u"FxOneDay"_s, u"FxInheritance"_s}));
    EXPECT_EQ(config.Value(u"ShowItaSCOs"_s), u"01:1:11:S1:202612202702,"_s) << "the lists are rebuilt";
    EXPECT_EQ(config.Value(u"ShowFxInheritances"_s), u"99:1:USDJPY,"_s);
    EXPECT_EQ(config.Value(u"ShowFavNedan"_s), u"True"_s);
}

// However the process ends during the unload, the next start reopens every window that was open: until the
// main window writes the rebuilt lists at its end, each list on disk keeps naming its kind's window. The file is
// read at the host's every event of the unload (the books' ends of watching) and at each pass over the pending
// events between two windows' closes, where the process could be ended.
TEST_F(ReopenOrderTest, TheListsOnDiskNameTheOpenWindowsAtEveryMomentOfTheUnload)
{
    facade.LoadMain(u"C"_s, u"A"_s);
    ASSERT_TRUE(WaitFor([&] { return sink.Count(u"InfoLoadEnd"_s) == 1; }));
    ASSERT_TRUE(WaitFor([&] { return Kinds(false).size() == 13; })) << Kinds(false).join(u' ').toStdString();
    const QString before = config.ReadSettings();
    const QStringList lists{u"ShowNedans"_s, u"ShowDailys"_s, u"ShowCandles"_s, u"ShowOneDays"_s,
                            u"ShowInheritances"_s, u"ShowItas"_s, u"ShowItaSCOs"_s, u"ShowFxNedans"_s,
                            u"ShowFxDailys"_s, u"ShowFxCandles"_s, u"ShowFxOneDays"_s, u"ShowFxInheritances"_s};
    QHash<QString, QString> open;
    for (const QString& list : lists) {
        open.insert(list, config.Value(list));
        ASSERT_FALSE(open.value(list).isEmpty()) << list.toStdString();
    }
    QStringList faults;
    const qsizetype openBefore = LoadedForms::Forms().size();
    qsizetype fewestOpen = openBefore;
    const auto check = [&](const QString& moment) {
        fewestOpen = std::min(fewestOpen, LoadedForms::Forms().size());
        for (const QString& list : lists) {
            const QString saved = config.Value(list);
            if (saved != open.value(list))
                faults << moment + u": "_s + list + u'=' + saved;
        }
    };
    sink.onRaise = check;
    // One check at each pass over the pending events, each posting the next; the context ends them.
    QObject passes;
    std::function<void()> atEachPass = [&] {
        check(u"pass"_s);
        QMetaObject::invokeMethod(&passes, atEachPass, Qt::QueuedConnection);
    };
    QMetaObject::invokeMethod(&passes, atEachPass, Qt::QueuedConnection);
    facade.UnloadMain();
    sink.onRaise = nullptr;
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString() << "\nbefore:\n" << before.toStdString();
    EXPECT_LE(fewestOpen, openBefore - 8) << "checked also once the favourites, the exchange charts, both books and "
                                             "the price board had closed";
    EXPECT_EQ(sink.Count(u"WatchEndUncontractItaSCOList"_s), 1);
    for (const QString& list : lists)
        EXPECT_EQ(config.Value(list), open.value(list)) << list.toStdString() << ": rebuilt as it was";
}

} // namespace
} // namespace larkspan::test
