#pragma once

#include "brindle/transport/StatusNumber.h"
#include "brindle/transport/TcpControl.h"
#include "brindle/transport/WinsockErrorNumber.h"
#include "larkspan/foundation/ConnectParent.h"
#include "larkspan/hub/AskedReplies.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

namespace larkspan {

class CheckAuthInfoReply;
class GetAllMasterReply;
class HubWindow;
class MainWindowSettings;
class MessageDispatcher;

// The client's session with the information server: opens the connection with the saved address and key,
// logs in, takes the masters once per connection, answers the clear notices that ask for masters again,
// pings every 5 s and ends the client after more than 120 s without any message. It also ticks the host's
// liveness question. Every end goes through the hub's EndApplicationWithError, after a line in the error log.
// Replies that change stored state are taken only when this session asked for them (AskedReplies).
class ConnectionSession : public QObject, public ConnectParent {
    Q_OBJECT
public:
    static constexpr int32_t PingInterval = 5000;
    static constexpr int32_t CheckInterval = 1000;
    static constexpr int32_t AliveInterval = 1000;
    static constexpr int64_t SilenceLimit = 120000;
    static constexpr int32_t ConnectionRefused = brindle::sckConnectionRefused;
    static constexpr int32_t StateConnected = brindle::sckConnected;
    // How long an end waits for what it sent to leave the socket.
    static constexpr int32_t FlushLimit = 3000;

    // A monotonic clock in milliseconds; the silence check reads it.
    using Clock = std::function<int64_t()>;

    // The session adds its rows to `dispatcher` and hands it every message the connection cuts.
    ConnectionSession(HubWindow& hub, MainWindowSettings& settings, MessageDispatcher& dispatcher,
                      Clock clock = SteadyClock());
    ~ConnectionSession() override;

    static Clock SteadyClock();
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    void SetCustomer(const QString& custCD, const QString& authCD);
    const QString& CustCD() const { return custCD_; }
    const QString& AuthCD() const { return authCD_; }
    // Outside its main window's life the session opens nothing and takes no message.
    void SetActive(bool active) { active_ = active; }
    bool IsActive() const { return active_; }

    // ConnectParent
    void ConnectStart() override;
    void StartUp() override;

    void CheckAuth(const QString& custCD, const QString& authCD);
    // Sends a message. A send that fails because the connection is gone ends the client; a request that
    // cannot be built (a text too long for a frame, say) fails alone, with a line in the error log. Neither
    // is passed on.
    void SendInfoData(const std::shared_ptr<brindle::StandardData>& message);
    // The end of the session: timers stop, what was sent leaves the socket (for a bounded time), the socket
    // closes.
    void Close();

    void UpdateInfoPongTime();
    void PingInfoStart();
    void PingInfoStop();
    void CheckPongInfoStart();
    void CheckPongInfoStop();
    void StartAliveCheck() { checkAlive.start(); }

    // The handler of every message the connection cuts; null for a frame the parser rejected.
    void conInfo_DataArrival(const std::shared_ptr<brindle::StandardData>& objData);
    // The FX trading day's hours from the hour it starts.
    void SetFxPreCondition(int32_t FxStartTime);

    brindle::TcpControl& Connection() { return conInfo; }
    QTimer& PingTimer() { return tmrInfoPing; }
    QTimer& CheckTimer() { return tmrInfoCheck; }
    QTimer& AliveTimer() { return checkAlive; }

signals:
    // The connection is open (the connect window moves on to start up).
    void Connected();
    // Start-up has begun: the connect window is done with.
    void StartingUp();
    // The masters of this connection are stored; the client may show its windows.
    void MastersArrived();
    // One tick of the host's liveness question.
    void AliveCheckDue();

private:
    void AddDispatchRows();
    void ConnectSocketEvents();
    void OnCheckAuthInfoReply(const CheckAuthInfoReply& reply);
    void OnGetAllMasterReply(const GetAllMasterReply& reply);
    void OnSocketError(int32_t number, const QString& description);
    // Ends the client with `message` after writing `reason` to the error log; nothing once the session has
    // begun to end.
    void EndSession(const QString& reason, const QString& message);
    void tmrInfoPing_Timer();
    void tmrInfoCheck_Timer();

    HubWindow& hub_;
    MainWindowSettings& settings_;
    MessageDispatcher& dispatcher_;
    Clock clock_;

    brindle::TcpControl conInfo;
    QTimer tmrInfoPing;
    QTimer tmrInfoCheck;
    QTimer checkAlive;
    AskedReplies replies_;

    QString custCD_;
    QString authCD_;
    int64_t infoPongTime_ = 0;
    bool active_ = false;
};

} // namespace larkspan
