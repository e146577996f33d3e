/*
 * Runs the client's session with the information server. ConnectStart sets up the socket from the
 * settings and the parsed key, then opens it. SocketConnected leads to the Connected signal, and
 * StartUp starts the ping and silence timers, emits StartingUp and sends the login. A successful
 * login reply asks for all masters, and their reply stores them, prunes the saved windows, sets
 * the FX hours and emits MastersArrived. Every frame stamps the silence clock and reaches the
 * dispatcher only if replies_ takes it. Every end goes through EndSession, which does nothing once
 * active_ is false.
 */
#include "larkspan/hub/ConnectionSession.h"

#include "brindle/contract/FastDataCrypter.h"
#include "larkspan/messages/boards/NedanDataClearNotify.h"
#include "larkspan/messages/circuitbreaker/CircuitBreakerDataClearNotify.h"
#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/ConfigUtil.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/HubWindow.h"
#include "larkspan/foundation/TolerantBlock.h"
#include "larkspan/foundation/TraceGuard.h"
#include "larkspan/contracts/ConnectionKey.h"
#include "larkspan/hub/MainWindowSettings.h"
#include "larkspan/hub/MessageDispatcher.h"
#include "larkspan/hub/SavedWindowPruning.h"
#include "larkspan/messages/masters/GetAllMaster.h"
#include "larkspan/messages/masters/GetAllMasterReply.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMaster.h"
#include "larkspan/messages/masters/GetCircuitBreakerShnMasterReply.h"
#include "larkspan/masters/MasterPool.h"
#include "larkspan/messages/masters/RegetNedanShnMaster.h"
#include "larkspan/messages/masters/RegetNedanShnMasterReply.h"
#include "larkspan/messages/CheckAuthInfo.h"
#include "larkspan/messages/CheckAuthInfoReply.h"
#include "larkspan/messages/InfoDataParser.h"
#include "larkspan/messages/PingInfo.h"
#include "larkspan/messages/PongInfo.h"

#include <cxxabi.h>
#include <cstdlib>
#include <optional>
#include <time.h>

namespace larkspan {

namespace {

// Built once on first use and shared by every end that reports a failed connection.
const QString& NotConnectedText()
{
    static const QString text = QStringLiteral("情報サーバーに接続できませんでした。終了します。");
    return text;
}

// The class of a message, for the error log: "GetIta".
QString ClassName(const brindle::StandardData& message)
{
    const char* mangled = typeid(message).name();
    int status = 0;
    // If demangling fails or gives null, the mangled name is used; std::free of a null pointer
    // does nothing.
    char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    QString name = QString::fromLatin1(status == 0 && plain ? plain : mangled);
    std::free(plain);
    // Only the part after the last "::" is kept: "larkspan::GetIta" gives "GetIta".
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope < 0 ? name : name.mid(scope + 2);
}

// Runs the call and gives the numbered error it raised, if any; the trace entries a failed call leaves go.
template <typename F>
std::optional<platform::NumberedError> FailureOf(F&& call)
{
    // Only NumberedError is caught and returned; any other exception passes out of this function.
    TolerantBlock block;
    try {
        std::forward<F>(call)();
    } catch (const platform::NumberedError& error) {
        return error;
    }
    return std::nullopt;
}

QString ErrorText(const platform::NumberedError& error)
{
    // The text has the form "<number>: <description>".
    return QString::number(error.Number()) + QStringLiteral(": ") + error.Description();
}

} // namespace

ConnectionSession::ConnectionSession(HubWindow& hub, MainWindowSettings& settings, MessageDispatcher& dispatcher,
                                     Clock clock)
    : hub_(hub), settings_(settings), dispatcher_(dispatcher), clock_(std::move(clock)),
      replies_(&Common::WriteErrorLog)
{
    // Both intervals stay zero until the Start functions set them; the Stop functions set them
    // back to zero.
    tmrInfoPing.setInterval(0);
    tmrInfoCheck.setInterval(0);
    // The alive timer gets its interval here but starts only in StartAliveCheck.
    checkAlive.setInterval(AliveInterval);
    connect(&tmrInfoPing, &QTimer::timeout, this, [this] {
        // Each timer body runs inside EventBoundary under its handler name.
        EventBoundary::Run("MainWindow", "tmrInfoPing_Timer", [this] { tmrInfoPing_Timer(); });
    });
    connect(&tmrInfoCheck, &QTimer::timeout, this, [this] {
        EventBoundary::Run("MainWindow", "tmrInfoCheck_Timer", [this] { tmrInfoCheck_Timer(); });
    });
    // The alive tick is passed on as the AliveCheckDue signal, with no EventBoundary around it.
    connect(&checkAlive, &QTimer::timeout, this, &ConnectionSession::AliveCheckDue);
    ConnectSocketEvents();
    AddDispatchRows();
}

ConnectionSession::~ConnectionSession()
{
    // The sink is cleared so the connection no longer calls back into a session being destroyed.
    conInfo.SetDataArrivalSink({});
}

// Whole milliseconds of a monotonic clock. Every received message stamps it, and a silence is measured in
// minutes, so the coarse clock serves: it reads in a fraction of the fine one's time (a few milliseconds'
// resolution).
ConnectionSession::Clock ConnectionSession::SteadyClock()
{
    return [] {
        timespec now{};
        clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
        // Example: 12 s and 345678901 ns give 12345 ms; the sub-millisecond part is truncated.
        return int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
    };
}

void ConnectionSession::SetCustomer(const QString& custCD, const QString& authCD)
{
    custCD_ = custCD;
    authCD_ = authCD;
}

void ConnectionSession::ConnectSocketEvents()
{
    connect(&conInfo, &brindle::TcpControl::SocketConnected, this, [this] {
        EventBoundary::Run("MainWindow", "conInfo_SocketConnected", [this] {
            // Connected is emitted only while the session is active.
            if (active_)
                emit Connected();
        });
    });
    connect(&conInfo, &brindle::TcpControl::SocketClosed, this, [this] {
        EventBoundary::Run("MainWindow", "conInfo_SocketClosed", [this] {
            // Any close from the server ends the session unless Close has already made it
            // inactive.
            EndSession(QStringLiteral("The information server closed the connection."),
                       QStringLiteral(" サーバーとの接続が、切断されました。"));
        });
    });
    connect(
        &conInfo, &brindle::TcpControl::SocketError, this,
        [this](int32_t number, QString* description, int32_t, const QString&, const QString&, int32_t, bool*) {
            const QString text = description ? *description : QString();
            EventBoundary::Run("MainWindow", "conInfo_SocketError", [&] { OnSocketError(number, text); });
        },
        Qt::DirectConnection);
    // Every frame goes to the dispatcher: called directly, it costs no signal activation.
    conInfo.SetDataArrivalSink(
        [this](const std::shared_ptr<brindle::StandardData>& objData) { conInfo_DataArrival(objData); });
}

void ConnectionSession::AddDispatchRows()
{
    // Nothing more is needed for a pong: the arrival stamp is set for every frame in
    // conInfo_DataArrival.
    dispatcher_.Add<PongInfo>([](const PongInfo&) {});
    dispatcher_.Add<CheckAuthInfoReply>([this](const CheckAuthInfoReply& reply) { OnCheckAuthInfoReply(reply); });
    dispatcher_.Add<GetAllMasterReply>([this](const GetAllMasterReply& reply) { OnGetAllMasterReply(reply); });
    // Each clear notice asks for its masters again; the replies are stored by the rows below.
    dispatcher_.Add<NedanDataClearNotify>(
        [this](const NedanDataClearNotify&) { SendInfoData(std::make_shared<RegetNedanShnMaster>()); });
    dispatcher_.Add<CircuitBreakerDataClearNotify>(
        [this](const CircuitBreakerDataClearNotify&) { SendInfoData(std::make_shared<GetCircuitBreakerShnMaster>()); });
    dispatcher_.Add<RegetNedanShnMasterReply>(
        [](const RegetNedanShnMasterReply& reply) { MasterPool::Current().StoreReply(reply); });
    dispatcher_.Add<GetCircuitBreakerShnMasterReply>(
        [](const GetCircuitBreakerShnMasterReply& reply) { MasterPool::Current().StoreReply(reply); });
}

// ---- Connection ---------------------------------------------------------------------------------------

void ConnectionSession::ConnectStart()
{
    TraceGuard trace("MainWindow", "ConnectParent_ConnectStart");
    // An inactive session opens nothing.
    if (!active_)
        return;
    conInfo.SetRemoteHost(settings_.HostAddress());
    conInfo.SetRemotePort(settings_.HostPortNumber());
    conInfo.SetVirtual(false);
    conInfo.SetDebugMode(false);
    conInfo.SetDataParser(std::make_shared<InfoDataParser>());

    QString reason;
    // The key is read from the config named by GetConfigName; an empty result means the parse
    // failed and reason says why.
    const QByteArray key = ConnectionKey::Parse(
        settings_.Store().GetKeyProperty(QStringLiteral("CryptKey"), settings_.GetConfigName()), reason);
    // The session ends before the socket opens, so no crypter is set and no open is tried.
    if (key.isEmpty()) {
        EndSession(QStringLiteral("No connection to the information server: ") + reason, NotConnectedText());
        return;
    }
    auto crypter = std::make_shared<brindle::FastDataCrypter>();
    crypter->SetCryptKey(key);
    conInfo.SetDataCrypter(std::move(crypter));

    // Only an error that SocketOpen throws ends the session here; errors reported later arrive
    // through SocketError.
    if (const auto failure = FailureOf([this] { conInfo.SocketOpen(); }))
        EndSession(QStringLiteral("No connection to the information server: ") + ErrorText(*failure),
                   NotConnectedText());
}

void ConnectionSession::StartUp()
{
    TraceGuard trace("MainWindow", "ConnectParent_StartUp");
    if (!active_)
        return;
    // Both timers start before the login is sent, so a server that stays silent during login still
    // hits the silence limit.
    PingInfoStart();
    CheckPongInfoStart();
    emit StartingUp();
    // The credentials are the ones last given to SetCustomer.
    CheckAuth(custCD_, authCD_);
}

void ConnectionSession::CheckAuth(const QString& custCD, const QString& authCD)
{
    TraceGuard trace("MainWindow", "CheckAuth");
    auto login = std::make_shared<CheckAuthInfo>();
    login->SetCustCD(custCD);
    login->SetAuthCD(authCD);
    SendInfoData(login);
}

void ConnectionSession::OnSocketError(int32_t number, const QString& description)
{
    const QString reason = QStringLiteral("Connection to the information server failed: error ")
                           + QString::number(number) + QStringLiteral(", ") + description;
    // A refused connection gets the same user text as a failed ConnectStart; any other error shows
    // its number and description.
    if (number == ConnectionRefused) {
        EndSession(reason, NotConnectedText());
        return;
    }
    EndSession(reason, QStringLiteral("情報サーバーとの接続にエラーが発生しました。終了します。\r\nエラーコード = ")
                           + QString::number(number) + QStringLiteral(", エラーメッセージ = ") + description);
}

void ConnectionSession::EndSession(const QString& reason, const QString& message)
{
    // Whichever end comes first wins; later ends write no log and are not passed to the hub.
    if (!active_)
        return;
    Common::WriteErrorLog(reason);
    hub_.EndApplicationWithError(message);
}

void ConnectionSession::SendInfoData(const std::shared_ptr<brindle::StandardData>& message)
{
    TraceGuard trace("MainWindow", "SendInfoData");
    const auto failure = FailureOf([&] { conInfo.SendData(message); });
    if (!failure) {
        // The request is recorded only after a successful send, so a reply to a request that was
        // never sent is not taken.
        replies_.Asked(*message);
        return;
    }
    // A request that cannot be built fails alone, and the session goes on without it; a refused write or a
    // lost connection ends the session, whatever state the socket still reports.
    const bool linkFailed = failure->Number() == brindle::sckBadState
                            || failure->Number() == brindle::TcpControl::ErrNotConnected;
    // A failure other than a bad state or a lost connection, on a non-null message while the
    // socket is connected, is only logged. Every other case, a null message included, ends the
    // session.
    if (message && !linkFailed && conInfo.State() == StateConnected) {
        Common::WriteErrorLog(QStringLiteral("Request ") + ClassName(*message)
                              + QStringLiteral(" not sent: it cannot be built (") + ErrorText(*failure) + u')');
        return;
    }
    EndSession(QStringLiteral("Send to the information server failed: ") + ErrorText(*failure),
               QStringLiteral("サーバーとの接続が、切断されました。"));
}

void ConnectionSession::Close()
{
    // active_ goes false first, so frames that arrive and ends that are raised while closing are
    // ignored.
    active_ = false;
    CheckPongInfoStop();
    PingInfoStop();
    checkAlive.stop();
    TolerantBlock block;
    // The flush runs only on a connected socket and is bounded by FlushLimit ms; each step runs in
    // the tolerant block, so a failing flush still lets the close run.
    if (conInfo.State() == StateConnected)
        block.Try([this] { conInfo.SocketFlush(FlushLimit); });
    block.Try([this] { conInfo.SocketClose(); });
}

// ---- Timers -------------------------------------------------------------------------------------------

void ConnectionSession::UpdateInfoPongTime()
{
    infoPongTime_ = clock_();
}

void ConnectionSession::PingInfoStart()
{
    // Pings go out every PingInterval ms, 5000.
    tmrInfoPing.setInterval(PingInterval);
    tmrInfoPing.start();
}

void ConnectionSession::PingInfoStop()
{
    tmrInfoPing.stop();
    tmrInfoPing.setInterval(0);
}

void ConnectionSession::CheckPongInfoStart()
{
    // The stamp is set before the first check, so the silence is counted from now and not from an
    // old or zero stamp.
    UpdateInfoPongTime();
    tmrInfoCheck.setInterval(CheckInterval);
    tmrInfoCheck.start();
}

void ConnectionSession::CheckPongInfoStop()
{
    tmrInfoCheck.stop();
    tmrInfoCheck.setInterval(0);
}

void ConnectionSession::tmrInfoPing_Timer()
{
    // While not connected, the tick sends nothing, but the timer keeps running.
    if (conInfo.State() != StateConnected)
        return;
    TolerantBlock block;
    block.Try([this] { SendInfoData(std::make_shared<PingInfo>()); });
}

void ConnectionSession::tmrInfoCheck_Timer()
{
    // Checked every 1000 ms. With the last frame at 10000, a reading of 130000 does not end the
    // session, but 130001 (gap 120001 > 120000) does.
    if (clock_() - infoPongTime_ > SilenceLimit)
        EndSession(QStringLiteral("No message from the information server for more than ")
                       + QString::number(SilenceLimit / 1000) + QStringLiteral(" s."),
                   QStringLiteral("タイムアウトが発生しました。サーバーとの接続が、切断されました。"));
}

// ---- Incoming messages --------------------------------------------------------------------------------

void ConnectionSession::conInfo_DataArrival(const std::shared_ptr<brindle::StandardData>& objData)
{
    // Frames still queued when the client began to end itself reach no window.
    if (!active_)
        return;
    EventBoundary::Run("MainWindow", "conInfo_DataArrival", [&] {
        // A null frame returns before the stamp, so a frame the parser rejected does not count as
        // a sign of life.
        if (!objData)
            return;
        UpdateInfoPongTime();
        // Only messages that replies_ takes reach the dispatcher; the rest are dropped after the
        // stamp.
        if (replies_.Take(*objData))
            dispatcher_.Dispatch(objData);
    });
}

void ConnectionSession::OnCheckAuthInfoReply(const CheckAuthInfoReply& reply)
{
    // A refused login ends the session, and no masters are asked for.
    if (!reply.Result()) {
        EndSession(QStringLiteral("The information server refused the login."),
                   QStringLiteral("情報サーバーへの認証に失敗しました。"));
        return;
    }
    SendInfoData(std::make_shared<GetAllMaster>());
}

void ConnectionSession::OnGetAllMasterReply(const GetAllMasterReply& reply)
{
    // The masters are stored first, so the pruning, the FX hours and the MastersArrived listeners
    // all see this connection's masters.
    MasterPool::Current().SetMasters(&reply);
    SavedWindowPruning(settings_, &Common::WriteErrorLog).SetShnMaster(reply);
    SetFxPreCondition(reply.FxStartTime());
    emit MastersArrived();
}

void ConnectionSession::SetFxPreCondition(int32_t FxStartTime)
{
    TraceGuard trace("MainWindow", "SetFxPreCondition");
    // FxStartTime is passed to Common unchanged.
    Common::SetFxDayHours(FxStartTime);
}

} // namespace larkspan
