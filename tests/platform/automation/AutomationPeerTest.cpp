/*
 * Tests AutomationServer and AutomationPeer talking over a private D-Bus peer connection inside
 * one process. The peer exports the methods table at FacadePath; the server calls it by member
 * name through Call or raw messages, or by dispatch identifier through the generic Invoke member,
 * and gets return values and out parameters back. In the other direction the peer raises events to
 * the sink at SinkPath, which the server answers from the events table; Advise moves that sink,
 * and HeldSink objects give sinks that answer late, empty or never. The fixture binds handlers,
 * then calls Listen, ExpectClient and Connect in that order, and waits for ClientConnected.
 */
#include "platform/automation/AutomationCaller.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/AutomationObject.h"
#include "platform/automation/AutomationPeer.h"
#include "platform/automation/AutomationServer.h"
#include "platform/core/NestedLoop.h"
#include "tests/support/EventLoopWait.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QSet>
#include <QTimer>
#include <QWindow>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

// Window-system input as the platform plugin queues it (QtGui exports this; its header is not installed here).
// Input queued so is held back by a loop that excludes user input, unlike events sent straight to a widget.
class QWindowSystemInterface {
public:
    // Tag type selecting queued delivery in the handleKeyEvent template; only the declaration is
    // given, so the call links to the function QtGui exports.
    struct AsynchronousDelivery {};
    template <typename Delivery>
    static bool handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                               const QString& text = QString(), bool autorepeat = false, ushort count = 1);
};

using namespace platform;
using larkspan::test::WaitFor;

namespace {

// FacadePath is where the peer exports its methods and the server sends calls; SinkPath is where
// the server's events object answers raised events.
const QString FacadePath = QStringLiteral("/Facade");
const QString SinkPath = QStringLiteral("/Events");

// Signatures mark out parameters with &: Version fills all three, Ask hands back Qty, and Call
// returns the return value followed by the out values. Hidden gets no handler in SetUp, so it is
// listed yet refused when called; error names start with the "test.z" prefix, as in
// test.z.Error.E80040201.
AutomationInterface MakeMethods()
{
    return {QStringLiteral("test.z._Facade"), QStringLiteral("test.z"),
            {AutomationMember::Parse(0x60000001, u"Echo", u"Text", AutomationType::String),
             AutomationMember::Parse(0x60000002, u"Version", u"Major:i& Minor:i& Flag:b&"),
             AutomationMember::Parse(0x60000003, u"Fail", u"Number:i"),
             AutomationMember::Parse(0x60000004, u"Handle", u"hWnd:x", AutomationType::Handle),
             AutomationMember::Parse(0x60000005, u"Hidden", u""),
             AutomationMember::Parse(0x60000006, u"Ask", u"Code Qty&")}};
}

// The event side: Alive's flag and Order's Qty are out values the sink writes back, while Note has
// none.
AutomationInterface MakeEvents()
{
    return {QStringLiteral("test.z.__Facade"), QStringLiteral("test.z"),
            {AutomationMember::Parse(1, u"Alive", u"IsAlive:b&"),
             AutomationMember::Parse(2, u"Order", u"Code Qty&"),
             AutomationMember::Parse(3, u"Note", u"Text")}};
}

// A sink that holds every call and answers it, when told to, after a delay with the given values.
class HeldSink : public QDBusVirtualObject {
public:
    // ReplyAfter 0 answers on the next timer turn; Values become the reply's arguments, and an
    // empty list gives a reply without the out value.
    int ReplyAfter = -1;   // milliseconds; negative: never
    QVariantList Values;
    int Calls = 0;

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        ++Calls;
        // Marking the reply delayed stops an automatic answer on return, so the caller waits for
        // the timer or, with a negative ReplyAfter, until its own timeout.
        message.setDelayedReply(true);
        if (ReplyAfter >= 0) {
            // The message, the connection and a copy of Values are captured by value, so the reply
            // can go out after handleMessage has returned, with the values held when the call
            // arrived.
            QTimer::singleShot(ReplyAfter, this, [message, connection, values = Values] {
                QDBusConnection(connection).send(message.createReply(values));
            });
        }
        return true;
    }
};

// A server with no client yet.
class AutomationServerTest : public ::testing::Test {
protected:
    // events is declared before server because members are built in declaration order and the
    // server receives the table at construction; methods and peer below follow the same rule.
    AutomationInterface events = MakeEvents();
    AutomationServer server{events, SinkPath};
};

// The server with a client peer connected and ready.
class AutomationPeerTest : public AutomationServerTest {
protected:
    // Ask makes a nested round trip: the method raises Order back to the server, whose handler
    // records the code and writes "9", and that Qty becomes Ask's out value, so "A", "1" comes
    // back as "9" with "A" in orders.
    void SetUp() override
    {
        methods.Bind(u"Echo", [](QVariantList& a) { return QVariant(a[0].toString() + u'!'); });
        methods.Bind(u"Version", [](QVariantList& a) {
            a[0] = 1;
            a[1] = 5;
            a[2] = true;
            return QVariant();
        });
        // The thrown number and description travel to the caller; the tests use 0x80040201, 5 and
        // 7.
        methods.Bind(u"Fail", [](QVariantList& a) -> QVariant {
            throw NumberedError(a[0].toInt(), QStringLiteral("情報サーバーに接続されていません。"),
                                QStringLiteral("InfoFacade"));
        });
        methods.Bind(u"Handle", [](QVariantList& a) { return QVariant(a[0].toLongLong() + 1); });
        methods.Bind(u"Ask", [this](QVariantList& a) {
            QVariantList event{a[0], a[1]};
            peer.Raise(u"Order", event);
            a[1] = event[1];
            return QVariant();
        });
        // Throwing while sinkFails is set makes the sink answer with an error reply.
        events.Bind(u"Alive", [this](QVariantList& a) {
            if (sinkFails)
                throw NumberedError(AutomationError::Unspecified, QStringLiteral("sink failed"));
            a[0] = true;
            return QVariant();
        });
        events.Bind(u"Order", [this](QVariantList& a) {
            orders.append(a[0].toString());
            a[1] = QStringLiteral("9");
            return QVariant();
        });
        events.Bind(u"Note", [this](QVariantList& a) {
            notes.append(a[0].toString());
            return QVariant();
        });
        // A failed assertion here ends SetUp, so no test body runs without a listening server.
        ASSERT_TRUE(server.Listen()) << server.LastError().toStdString();
        // The peer runs in this process.
        server.ExpectClient(QCoreApplication::applicationPid());
        connect();
    }

    // Returns once the server reports ClientConnected, which CallsWaitForTheClientsReadyNotice
    // shows comes only after the client's ready notice.
    void connect()
    {
        bool connected = false;
        QObject::connect(&server, &AutomationServer::ClientConnected, [&connected] { connected = true; });
        ASSERT_TRUE(peer.Connect(server.Address())) << peer.LastError().toStdString();
        ASSERT_TRUE(WaitFor([&] { return connected; }));
    }

    // Dereferences Find's result, so the name must be in the methods table; waits up to 5000 ms
    // and, as the tests that catch it show, throws NumberedError on an error reply.
    QVariantList Call(QStringView name, const QVariantList& args)
    {
        return server.Call(methods, FacadePath, *methods.Find(name), args, 5000);
    }

    // The empty service name fits a peer connection, which has no bus names; a null interface
    // means the methods interface, while a given one reaches others such as the introspection
    // interface.
    QDBusMessage Raw(const QString& member, const QVariantList& args, const QString& interface = {})
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            QString(), FacadePath, interface.isNull() ? methods.Name() : interface, member);
        call.setArguments(args);
        return AutomationCaller::Call(server.Connection(), call, 5000);
    }

    // The generic Invoke member takes the identifier as an unsigned 32-bit value and the arguments
    // as one list; its reply has the signature av.
    QDBusMessage Invoke(uint32_t dispId, const QVariantList& args)
    {
        return Raw(QStringLiteral("Invoke"), {QVariant::fromValue(dispId), QVariant(args)});
    }

    // Elements of the av reply can arrive wrapped as QDBusVariant; unwrapping them lets them
    // compare equal to plain QVariants.
    static QVariantList Unwrap(const QDBusMessage& reply)
    {
        QVariantList list = qdbus_cast<QVariantList>(reply.arguments().at(0).value<QDBusArgument>());
        for (QVariant& value : list) {
            if (value.metaType() == QMetaType::fromType<QDBusVariant>())
                value = value.value<QDBusVariant>().variant();
        }
        return list;
    }

    AutomationInterface methods = MakeMethods();
    AutomationPeer peer{methods, FacadePath, events, SinkPath};
    QStringList orders;
    QStringList notes;
    bool sinkFails = false;
};

TEST_F(AutomationPeerTest, MethodsAnswerByNameAndByIdentifier)
{
    // Each case runs twice, by name and by identifier, and both must give the same outs;
    // 0x7FFFFFFF12 needs more than 32 bits, so Handle's answer 0x7FFFFFFF13 shows its x parameter
    // carries 64-bit values.
    struct Case {
        const char16_t* name;
        QVariantList args;
        QVariantList outs;
    } cases[] = {
        {u"Echo", {QStringLiteral("値段")}, {QStringLiteral("値段!")}},
        {u"Version", {0, 0, false}, {1, 5, true}},
        {u"Handle", {qlonglong(0x7FFFFFFF12)}, {qlonglong(0x7FFFFFFF13)}},
        {u"Ask", {QStringLiteral("A"), QStringLiteral("1")}, {QStringLiteral("9")}},
    };
    for (const Case& c : cases) {
        const std::string name = QString::fromUtf16(c.name).toStdString();
        EXPECT_EQ(Call(c.name, c.args), c.outs) << name;
        const QDBusMessage reply = Invoke(methods.Find(c.name)->DispId, c.args);
        ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << name << reply.errorMessage().toStdString();
        EXPECT_EQ(reply.signature(), u"av");
        EXPECT_EQ(Unwrap(reply), c.outs) << name;
    }
    // Ask ran twice, once per path, so the server's Order handler saw "A" twice.
    EXPECT_EQ(orders, QStringList({"A", "A"}));
}

TEST_F(AutomationPeerTest, InvokeConvertsIntegersThatFit)
{
    // An int 41 sent to Handle, which takes 64-bit values, is widened and answered 42.
    const QDBusMessage reply = Invoke(0x60000004, {int(41)});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(Unwrap(reply), QVariantList{qlonglong(42)});
}

TEST_F(AutomationPeerTest, NumberedErrorsReachTheCaller)
{
    // 0x80040201 is negative as int32; both it and a small positive number keep their value and
    // description across the call.
    for (int32_t number : {int32_t(0x80040201), 5}) {
        try {
            Call(u"Fail", {number});
            ADD_FAILURE() << "no error";
        } catch (const NumberedError& error) {
            EXPECT_EQ(error.Number(), number);
            EXPECT_EQ(error.Description(), u"情報サーバーに接続されていません。");
        }
    }
    // Error names carry the number as eight hex digits after the prefix, so 7 gives E00000007.
    EXPECT_EQ(Raw(QStringLiteral("Fail"), {int32_t(0x80040201)}).errorName(), u"test.z.Error.E80040201");
    const QDBusMessage byId = Invoke(0x60000003, {7});
    EXPECT_EQ(byId.errorName(), u"test.z.Error.E00000007");
    EXPECT_EQ(byId.errorMessage(), u"情報サーバーに接続されていません。");
}

TEST_F(AutomationPeerTest, CallsOutsideTheExposedTableAreRefused)
{
    // Every reply is fetched while the array is built, before the loop checks it. Missing, unbound
    // or other-interface members give MemberNotFound; wrong types, wrong counts, 1 << 40 for the
    // 32-bit Number and Invoke without its two arguments give TypeMismatch.
    struct Case {
        const char* what;
        QDBusMessage reply;
        int32_t number;
    } cases[] = {
        {"unbound by name", Raw(QStringLiteral("Hidden"), {}), AutomationError::MemberNotFound},
        {"unknown by name", Raw(QStringLiteral("Nothing"), {}), AutomationError::MemberNotFound},
        {"other interface", Raw(QStringLiteral("Echo"), {QStringLiteral("x")}, QStringLiteral("test.z.Other")),
         AutomationError::MemberNotFound},
        {"unbound by identifier", Invoke(0x60000005, {}), AutomationError::MemberNotFound},
        {"unknown identifier", Invoke(0x6000FFFF, {}), AutomationError::MemberNotFound},
        {"wrong type by name", Raw(QStringLiteral("Echo"), {5}), AutomationError::TypeMismatch},
        {"too many by name", Raw(QStringLiteral("Echo"), {QStringLiteral("a"), QStringLiteral("b")}),
         AutomationError::TypeMismatch},
        {"wrong count by identifier", Invoke(0x60000001, {}), AutomationError::TypeMismatch},
        {"wrong type by identifier", Invoke(0x60000001, {true}), AutomationError::TypeMismatch},
        {"Long out of range", Invoke(0x60000003, {qlonglong(1) << 40}), AutomationError::TypeMismatch},
        {"Invoke without arguments", Raw(QStringLiteral("Invoke"), {}), AutomationError::TypeMismatch},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(c.reply.type(), QDBusMessage::ErrorMessage) << c.what;
        // FromReply maps the error name back to its number using the "test.z" prefix.
        EXPECT_EQ(AutomationError::FromReply(c.reply, u"test.z", {}).Number(), c.number) << c.what;
    }
    try {
        // Call refuses the unbound Hidden too, without going through a raw message.
        Call(u"Hidden", {});
        ADD_FAILURE() << "no error";
    } catch (const NumberedError& error) {
        EXPECT_EQ(error.Number(), AutomationError::MemberNotFound);
    }
}

// Only bound members of the methods interface appear, plus Invoke and Advise, and Echo's
// annotation carries its identifier as hex text.
TEST_F(AutomationPeerTest, IntrospectionListsExactlyTheBoundMembers)
{
    const QDBusMessage reply =
        Raw(QStringLiteral("Introspect"), {}, QStringLiteral("org.freedesktop.DBus.Introspectable"));
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    QXmlStreamReader xml(reply.arguments().at(0).toString());
    QString interface;
    QSet<QString> names;
    QString echoId;
    QString current;
    // readNextStartElement returns false at an end element, so the atEnd check keeps the loop
    // walking past closing tags until the document ends.
    while (xml.readNextStartElement() || !xml.atEnd()) {
        if (!xml.isStartElement())
            continue;
        // current remembers the last method element seen, so only an annotation following Echo's
        // method element sets echoId.
        if (xml.name() == u"interface")
            interface = xml.attributes().value(QStringLiteral("name")).toString();
        else if (xml.name() == u"method" && interface == methods.Name())
            names.insert(current = xml.attributes().value(QStringLiteral("name")).toString());
        else if (xml.name() == u"annotation" && current == u"Echo")
            echoId = xml.attributes().value(QStringLiteral("value")).toString();
    }
    EXPECT_EQ(names, QSet<QString>({"Echo", "Version", "Fail", "Handle", "Ask", "Invoke", "Advise"}));
    EXPECT_EQ(echoId, u"0x60000001");
}

TEST_F(AutomationPeerTest, AnsweredEventsReturnTheHostsValues)
{
    QVariantList alive{false};
    // Raise returns true and writes the sink's out values into the list it was given.
    EXPECT_TRUE(peer.Raise(u"Alive", alive));
    EXPECT_EQ(alive, QVariantList{true});

    QVariantList order{QStringLiteral("商品"), QStringLiteral("1")};
    EXPECT_TRUE(peer.Raise(u"Order", order));
    EXPECT_EQ(order, QVariantList({QStringLiteral("商品"), QStringLiteral("9")}));
    EXPECT_EQ(orders, QStringList{QStringLiteral("商品")});

    QVariantList note{QStringLiteral("n")};
    EXPECT_TRUE(peer.Raise(u"Note", note));
    EXPECT_EQ(notes, QStringList{"n"});
}

TEST_F(AutomationPeerTest, UnansweredEventsLeaveTheOutValues)
{
    HeldSink held;   // never answers
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Held"), &held));
    HeldSink empty;  // answers without the out value
    empty.ReplyAfter = 0;
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Empty"), &empty));

    // Each case leaves no usable answer: an error reply, no object at the path, a sink that never
    // answers, an answer without the out value, or "False" sent as text for a bool. The last
    // case's arrange and restore do nothing; the others point the sink away or make it throw, then
    // put it back.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        std::function<void()> restore;
        QVariantList alive{false};
    } cases[] = {
        {"error reply", [&] { sinkFails = true; }, [&] { sinkFails = false; }},
        {"missing sink", [&] { peer.Advise(QStringLiteral("/Nowhere")); }, [&] { peer.Advise(SinkPath); }},
        {"timeout", [&] { peer.Advise(QStringLiteral("/Held")); }, [&] { peer.Advise(SinkPath); }},
        {"reply without the out value", [&] { peer.Advise(QStringLiteral("/Empty")); }, [&] { peer.Advise(SinkPath); }},
        {"wrong argument type", [] {}, [] {}, {QStringLiteral("False")}},
    };
    for (const Case& c : cases) {
        c.arrange();
        QVariantList alive = c.alive;
        const QVariantList before = alive;
        QElapsedTimer clock;
        clock.start();
        // The limit passed is 300 ms; the elapsed check allows up to 3000 ms, and the out list
        // must come back exactly as sent.
        EXPECT_FALSE(peer.Raise(u"Alive", alive, 300)) << c.what;
        EXPECT_EQ(alive, before) << c.what;
        EXPECT_LT(clock.elapsed(), 3000) << c.what;
        c.restore();
    }
    // held counts one call, from the timeout case, and empty one, from its own case, so no raise
    // was sent twice.
    EXPECT_EQ(held.Calls, 1);
    EXPECT_EQ(empty.Calls, 1);
    QVariantList unknown{false};
    // An event name absent from the events table fails as well.
    EXPECT_FALSE(peer.Raise(u"NoSuchEvent", unknown));

    QVariantList alive{false};
    EXPECT_TRUE(peer.Raise(u"Alive", alive)) << "the default sink answers again";
    server.Connection().unregisterObject(QStringLiteral("/Held"));
    server.Connection().unregisterObject(QStringLiteral("/Empty"));
}

TEST_F(AutomationPeerTest, HostMovesTheSinkWithAdvise)
{
    HeldSink moved;
    moved.ReplyAfter = 0;
    moved.Values = {true};
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Moved"), &moved));
    // The server sends Advise with an object path; the peer then raises to /Moved, whose single
    // call answers true.
    const QDBusMessage reply = Raw(QStringLiteral("Advise"), {QVariant::fromValue(QDBusObjectPath("/Moved"))});
    ASSERT_EQ(reply.type(), QDBusMessage::ReplyMessage) << reply.errorMessage().toStdString();
    EXPECT_EQ(peer.SinkPath(), u"/Moved");
    QVariantList alive{false};
    EXPECT_TRUE(peer.Raise(u"Alive", alive));
    EXPECT_EQ(alive, QVariantList{true});
    EXPECT_EQ(moved.Calls, 1);
    server.Connection().unregisterObject(QStringLiteral("/Moved"));
}

TEST_F(AutomationPeerTest, WaitHoldsBackUserInputButRunsTimers)
{
    HeldSink slow;
    // The 400 ms wait leaves room for about twenty ticks of the 20 ms timer, and the key press
    // queued at 50 ms arrives mid-wait.
    slow.ReplyAfter = 400;
    slow.Values = {true};
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Slow"), &slow));
    peer.Advise(QStringLiteral("/Slow"));

    QLineEdit edit;
    edit.show();
    edit.activateWindow();
    edit.setFocus();
    ASSERT_TRUE(WaitFor([&] { return edit.windowHandle() && edit.windowHandle()->isExposed(); }));

    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(20);
    // Queued through the window-system interface rather than sent to the widget, so the wait's
    // exclusion of user input applies to it.
    QTimer::singleShot(50, [&edit] {
        QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::AsynchronousDelivery>(
            edit.windowHandle(), QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    });
    QVariantList alive{false};
    EXPECT_TRUE(peer.Raise(u"Alive", alive));
    EXPECT_EQ(alive, QVariantList{true});
    EXPECT_GT(ticks, 3) << "timers go on during the wait";
    EXPECT_EQ(edit.text(), u"") << "the key is held back during the wait";
    EXPECT_TRUE(WaitFor([&] { return edit.text() == u"a"; }, 2000)) << "and delivered after it";
    server.Connection().unregisterObject(QStringLiteral("/Slow"));
}

// Only an end of the session ends a wait for the host's answer, and it comes back as Ended, apart from a host
// that stays silent until the timeout. Work posted while the host takes its time leaves the wait to its answer
// and runs after it.
TEST_F(AutomationPeerTest, OnlyAnEndEndsTheWaitForTheHostsAnswer)
{
    HeldSink slow;
    slow.ReplyAfter = 300;
    slow.Values = {true};
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Slow"), &slow));
    HeldSink silent;   // never answers
    ASSERT_TRUE(server.Connection().registerVirtualObject(QStringLiteral("/Silent"), &silent));
    using Outcome = AutomationPeer::Outcome;
    QStringList ran;
    // during runs 50 ms into each wait. Posted work and a deferred delete let the wait end with
    // the sink's answer true; work posted as NestedLoop::Work::End ends it as Ended with alive
    // still false; a silent sink gives NoAnswer after the 1000 ms limit.
    struct Case {
        const char* what;
        QString sink;
        std::function<void()> during;   // runs inside the wait
        Outcome outcome;
        QVariantList alive;
    } cases[] = {
        {"plain work posted", QStringLiteral("/Slow"), [&] { NestedLoop::Post([&] { ran << "posted"; }); },
         Outcome::Answered, {true}},
        {"an object freed", QStringLiteral("/Slow"),
         [&] {
             auto* doomed = new QObject;
             QObject::connect(doomed, &QObject::destroyed, [&] { ran << "posted"; });
             NestedLoop::DeleteLater(doomed);
         },
         Outcome::Answered, {true}},
        {"an end posted", QStringLiteral("/Slow"),
         [&] { NestedLoop::Post([&] { ran << "posted"; }, NestedLoop::Work::End); }, Outcome::Ended, {false}},
        {"a silent host", QStringLiteral("/Silent"), [&] { NestedLoop::Post([&] { ran << "posted"; }); },
         Outcome::NoAnswer, {false}},
    };
    for (const Case& c : cases) {
        peer.Advise(c.sink);
        ran.clear();
        QTimer::singleShot(50, c.during);
        QVariantList alive{false};
        EXPECT_EQ(peer.RaiseForOutcome(u"Alive", alive, 1000), c.outcome) << c.what;
        EXPECT_EQ(alive, c.alive) << c.what;
        EXPECT_TRUE(WaitFor([&] {
            // Deferred deletes are flushed explicitly, so the freed object's destroyed signal can
            // fire within this WaitFor.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return !ran.isEmpty();
        })) << c.what << ": the posted work runs after the wait";
    }
    peer.Advise(SinkPath);
    server.Connection().unregisterObject(QStringLiteral("/Slow"));
    server.Connection().unregisterObject(QStringLiteral("/Silent"));
}

TEST_F(AutomationPeerTest, SecondConnectionIsRefused)
{
    bool refused = false;
    QObject::connect(&server, &AutomationServer::ConnectionRefused, [&refused] { refused = true; });
    AutomationInterface otherMethods = MakeMethods();
    // A second peer with its own methods table but the same events and sink path is refused,
    // cannot raise Note, and the first client still answers Echo.
    AutomationPeer intruder{otherMethods, FacadePath, events, SinkPath};
    bool intruderLost = false;
    QObject::connect(&intruder, &AutomationPeer::Disconnected, [&intruderLost] { intruderLost = true; });
    intruder.Connect(server.Address());
    EXPECT_TRUE(WaitFor([&] { return refused && (intruderLost || !intruder.IsConnected()); }));
    QVariantList note{QStringLiteral("intruder")};
    EXPECT_FALSE(intruder.Raise(u"Note", note));
    EXPECT_TRUE(notes.isEmpty());
    EXPECT_EQ(Call(u"Echo", {QStringLiteral("still")}), QVariantList{QStringLiteral("still!")});
}

// A method whose work is posted holds its reply: the caller hears back, with the values the handler gave, once
// the work has let the reply go. Outside a served call there is no reply to hold.
TEST_F(AutomationPeerTest, AHeldReplyLeavesWhenTheWorkLetsItGo)
{
    // Outside a served call there is no reply, so nothing is held.
    EXPECT_EQ(AutomationObject::HoldReply(), nullptr);
    std::shared_ptr<void> held;
    bool workDone = false;
    methods.Bind(u"Version", [&](QVariantList& a) {
        // The handler sets a[0] at once, but the reply waits until the timer resets held 300 ms
        // later, within Call's 5000 ms, so workDone is already true when Call returns.
        held = AutomationObject::HoldReply();
        a[0] = 7;
        QTimer::singleShot(300, [&] {
            workDone = true;
            held.reset();
        });
        return QVariant();
    });
    // Only a[0] changed, so the other two values come back as sent.
    EXPECT_EQ(Call(u"Version", {0, 0, false}), QVariantList({7, 0, false}));
    EXPECT_TRUE(workDone);

    // A hold let go before the handler returns costs nothing.
    methods.Bind(u"Echo", [](QVariantList& a) {
        // Resetting the hold before the handler returns lets the reply go as usual.
        AutomationObject::HoldReply().reset();
        return QVariant(a[0].toString() + u'?');
    });
    EXPECT_EQ(Call(u"Echo", {QStringLiteral("now")}), QVariantList{QStringLiteral("now?")});
}

TEST_F(AutomationPeerTest, ReleaseByTheHostIsNoticed)
{
    bool lost = false;
    QObject::connect(&peer, &AutomationPeer::Disconnected, [&lost] { lost = true; });
    ASSERT_TRUE(server.IsReady());
    // Release ends readiness at once and the peer hears Disconnected; after that Raise fails and
    // leaves the list as given.
    server.Release();
    EXPECT_FALSE(server.IsReady());
    EXPECT_TRUE(WaitFor([&] { return lost; }));
    EXPECT_FALSE(peer.IsConnected());
    QVariantList alive{false};
    EXPECT_FALSE(peer.Raise(u"Alive", alive));
    EXPECT_EQ(alive, QVariantList{false});
}

TEST_F(AutomationPeerTest, ClientGoneIsNoticedByTheHost)
{
    bool gone = false;
    QObject::connect(&server, &AutomationServer::ClientDisconnected, [&gone] { gone = true; });
    // Once the peer disconnects, the server is neither connected nor ready and a call throws.
    peer.Disconnect();
    EXPECT_TRUE(WaitFor([&] { return gone; }));
    EXPECT_FALSE(server.IsConnected());
    EXPECT_FALSE(server.IsReady());
    EXPECT_THROW(Call(u"Echo", {QStringLiteral("x")}), NumberedError);
}

TEST_F(AutomationServerTest, SocketSitsInAPrivateDirectory)
{
    ASSERT_TRUE(server.Listen());
    const QString address = server.Address();
    ASSERT_TRUE(address.startsWith(u"unix:path=")) << address.toStdString();
    // mid(10) drops the ten characters "unix:path=", and the cut at the first comma drops the
    // options after the path.
    QString path = address.mid(10);
    path.truncate(path.indexOf(u','));
    const QFileInfo directory(QFileInfo(path).absolutePath());
    // No group or other permission bit may be set, and the owner must be able to enter the
    // directory.
    EXPECT_EQ(directory.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                         | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());
    EXPECT_TRUE(directory.permissions().testFlag(QFile::ExeOwner));
}

TEST_F(AutomationServerTest, CallsWaitForTheClientsReadyNotice)
{
    ASSERT_TRUE(server.Listen());
    server.ExpectClient(QCoreApplication::applicationPid());
    bool connected = false;
    QObject::connect(&server, &AutomationServer::ClientConnected, [&connected] { connected = true; });
    // A bare connection that exports nothing: the server counts it connected but not ready until
    // it sends the Ready signal.
    QDBusConnection raw = QDBusConnection::connectToPeer(server.Address(), QStringLiteral("raw-client"));
    ASSERT_TRUE(raw.isConnected());
    EXPECT_FALSE(WaitFor([&] { return connected; }, 200)) << "connected, but nothing exported yet";
    EXPECT_TRUE(server.IsConnected());
    EXPECT_FALSE(server.IsReady());
    // The Ready signal from FacadePath on the methods interface is what makes the server ready and
    // emit ClientConnected.
    raw.send(QDBusMessage::createSignal(FacadePath, QStringLiteral("test.z._Facade"), QStringLiteral("Ready")));
    EXPECT_TRUE(WaitFor([&] { return connected; }));
    EXPECT_TRUE(server.IsReady());
    server.Release();
    EXPECT_FALSE(server.IsReady());
    QDBusConnection::disconnectFromPeer(QStringLiteral("raw-client"));
}

// Another process of the same user that finds the socket and connects before the client is refused;
// the client started afterwards is the one accepted.
TEST_F(AutomationServerTest, OnlyTheStartedClientIsAccepted)
{
    ASSERT_TRUE(server.Listen());
    int refused = 0;
    bool connected = false;
    QObject::connect(&server, &AutomationServer::ConnectionRefused, [&refused] { ++refused; });
    QObject::connect(&server, &AutomationServer::ClientConnected, [&connected] { connected = true; });
    const QString readyNotice = QStringLiteral("test.z._Facade.Ready");
    // dbus-send connects from another process with the same Ready notice; it is refused and leaves
    // the server unconnected.
    QProcess rogue;
    rogue.start(QStringLiteral("dbus-send"),
                {QStringLiteral("--peer=") + server.Address(), QStringLiteral("--type=signal"), FacadePath, readyNotice});
    ASSERT_TRUE(rogue.waitForStarted());
    EXPECT_TRUE(WaitFor([&] { return refused == 1; }));
    EXPECT_TRUE(WaitFor([&] { return rogue.state() == QProcess::NotRunning; }));
    EXPECT_FALSE(connected);
    EXPECT_FALSE(server.IsConnected());

    // The client: a small program that stays connected, so the host can see who it is.
    ASSERT_TRUE(server.StartClient(QStringLiteral(PEERCLIENT_PATH)));
    EXPECT_TRUE(WaitFor([&] { return connected; }));
    EXPECT_EQ(refused, 1);
}

TEST_F(AutomationServerTest, ClientThatCannotStartIsReported)
{
    // A path that cannot start makes StartClient return false and leaves a message in LastError.
    EXPECT_FALSE(server.StartClient(QStringLiteral("/nonexistent/client")));
    EXPECT_FALSE(server.LastError().isEmpty());
}

} // namespace
