#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/CommonShortCutKeyParent.h"
#include "larkspan/grid/GridControl.h"
#include "larkspan/hub/OrderBookFacade.h"
#include "larkspan/hub/OrderBookHub.h"
#include "larkspan/messages/orderbook/ItaData.h"
#include "larkspan/orderbook/ItaWindow.h"
#include "platform/automation/AutomationObject.h"
#include "platform/core/NestedLoop.h"
#include "tests/hostlink/PeerPair.h"
#include "tests/larkspan/foundation/TracingMain.h"
#include "tests/support/ConfigFolder.h"
#include "tests/support/EventLoopWait.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace larkspan {
namespace {

using namespace Qt::Literals::StringLiterals;
using platform::NestedLoop;

// An order book's double click whose CheckOrderEnabled travels a real peer connection to a host that takes
// 300 ms over its answer, both ends in this process as the host and the client would hold them. `during` runs
// 50 ms into the wait, in the client's loop that waits.
class DoubleClickPeerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Common::SetConfigFolder(config.Path());
        Common::CreateTraceList();
        for (const char16_t* name : {u"SetMaisuFromIta", u"OrderSashineFromIta"})
            ends.hostEvents.Bind(name, [this, name](QVariantList& a) { return Record(name, a); });
        ends.hostEvents.Bind(u"CheckOrderEnabled", [this](QVariantList& a) {
            Record(u"CheckOrderEnabled", a);
            a[0] = false;
            held = platform::AutomationObject::HoldReply();
            QTimer::singleShot(50, during);
            QTimer::singleShot(300, [this] { held.reset(); });
            return QVariant();
        });
        ends.Connect();
        hub = std::make_unique<OrderBookHub>(keys, [](const auto&) {}, [this] { return &facade; });
    }
    void TearDown() override
    {
        hub.reset();
        test::WaitFor([this] { return !held; });
        Common::SetConfigFolder(QString());
    }

    QVariant Record(const char16_t* name, const QVariantList& args)
    {
        QStringList texts;
        for (const QVariant& arg : args)
            texts.append(arg.toString());
        host.append(QString::fromUtf16(name) + u'(' + texts.join(u',') + u')');
        return {};
    }

    // A shown book of contract 10/11/`ShnCD`/202506 whose row 14 prices 1250, ordering 3.
    ItaWindow& Open(const QString& ShnCD)
    {
        hub->LoadItaWindow(u"10"_s, u"11"_s, ShnCD, u"202506"_s, u"日経"_s);
        ItaWindow* window = hub->GetItaWindow(u"10"_s, u"11"_s, ShnCD, u"202506"_s);
        EXPECT_NE(window, nullptr);
        auto snapshot = std::make_shared<ItaData>();
        snapshot->SetNedanTani(u"0.5"_s);
        snapshot->SetCenterNedan(u"1250"_s);
        window->ShowItaData(snapshot);
        window->PaintSpread();
        // The host gives no quantity here.
        window->Panel().SetText(5, 4, u"3"_s);
        window->show();
        return *window;
    }

    test::ConfigFolder config{11752, u"00"_s};
    test::PeerPair ends;
    OrderBookFacade facade{[this] { return &ends.sink; }};
    CommonShortCutKeyParent keys;
    std::unique_ptr<OrderBookHub> hub;
    QStringList host;   // the host's events, "Name(args)"
    std::shared_ptr<void> held;
    std::function<void()> during;
};

// The close a window manager asks for, as the native window hands it on to the widget.
void CloseFromTheWindowManager(QWidget& window)
{
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

// Only an end of the session stops the double click's order while the host answers the check: work the client
// posts meanwhile (another book's close, a window freed) leaves the wait to the host's answer, and the order
// goes at the clicked price; the work is carried out after it.
TEST_F(DoubleClickPeerTest, OnlyAnEndStopsTheOrderOfADoubleClickWhoseCheckWaits)
{
    struct Case {
        const char* name;
        std::function<void(ItaWindow& other)> post;
        std::function<bool()> done;   // the posted work has been carried out
        bool orders;
        QString shown;
    };
    QPointer<QObject> freed;
    bool ended = false;
    const Case cases[] = {
        {"another book closed by the window manager", [](ItaWindow& other) { CloseFromTheWindowManager(other); },
         [&] { return !hub->GetItaWindow(u"10"_s, u"11"_s, u"456"_s, u"202506"_s); }, true, QString()},
        {"a window freed",
         [&](ItaWindow&) {
             freed = new QWidget;
             NestedLoop::DeleteLater(freed);
         },
         [&] {
             QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             return freed.isNull();
         },
         true, QString()},
        {"an end of the session", [&](ItaWindow&) { NestedLoop::Post([&] { ended = true; }, NestedLoop::Work::End); },
         [&] { return ended; }, false, u"終了処理中のため未発注"_s},
    };
    const QString order = u"OrderSashineFromIta(10,11,123,202506,1,1250)"_s;
    test::TracingMain main;
    for (const Case& c : cases) {
        ItaWindow& book = Open(u"123"_s);
        ItaWindow& other = Open(u"456"_s);
        during = [&] { c.post(other); };
        host.clear();
        main.lines.clear();
        book.Actions().Click(2, 14);
        book.Actions().DblClick(2, 14);
        const QStringList orders = c.orders ? QStringList{order, order} : QStringList{order};
        EXPECT_EQ(host.filter(u"OrderSashineFromIta"_s), orders) << c.name;
        EXPECT_EQ(host.filter(u"CheckOrderEnabled"_s).size(), 1) << c.name;
        EXPECT_EQ(book.RefusalLine()->text(), c.shown) << c.name;
        EXPECT_EQ(main.lines.filter(u"終了処理"_s).size(), c.orders ? 0 : 2)
            << c.name << ": the facade's and the book's line";
        EXPECT_TRUE(test::WaitFor(c.done)) << c.name;
        EXPECT_TRUE(test::WaitFor([this] { return !held; })) << c.name;
        for (ItaWindow* window : hub->Windows())
            window->Unload();
    }
}

} // namespace
} // namespace larkspan
