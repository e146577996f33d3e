#pragma once

#include "platform/automation/AutomationInterface.h"
#include "platform/automation/AutomationLink.h"

#include <QObject>
#include <QString>

namespace platform {

// The client's end of the private peer connection: connects to the host's server, exports the object served by
// `methods` and raises the events of `events` as synchronous calls of the host's event sink.
class AutomationPeer : public QObject {
    Q_OBJECT
public:
    AutomationPeer(AutomationInterface& methods, QString objectPath, const AutomationInterface& events,
                   QString sinkPath, QObject* parent = nullptr);
    ~AutomationPeer() override;

    // Connects to the host's address, exports the object and then tells the host it is ready (signal "Ready" of
    // the object). False with LastError() set when it fails.
    bool Connect(const QString& address);
    void Disconnect();
    bool IsConnected() const;
    // The peer connection, for other objects of the host that the client calls.
    QDBusConnection Connection() const { return link_.Connection(); }
    const QString& LastError() const noexcept { return lastError_; }

    const QString& SinkPath() const noexcept { return sinkPath_; }
    void Advise(const QString& sinkPath);

    // Bound of the wait for the host's answer to an event, in milliseconds.
    int EventTimeout() const noexcept { return eventTimeout_; }
    void SetEventTimeout(int milliseconds) { eventTimeout_ = milliseconds; }

    // Raises `event` with `args` (every parameter in table order) and waits for the host's handler to return.
    // On an answer, the by-reference positions of `args` take the host's values and the result is true; an error
    // reply, a missing sink, a lost connection, the timeout or an end that ends the wait leave `args` unchanged
    // and give false.
    bool Raise(const AutomationMember& event, QVariantList& args, int timeoutMs = -1);
    // Same by the event's name; false when the table has no such event.
    bool Raise(QStringView eventName, QVariantList& args, int timeoutMs = -1);

    // How a raised event ended: the host answered; the host replied at once with an error (its sink does not
    // handle the event); no answer came (no sink, no connection, the timeout); or an end of the session (or the
    // application's quitting) ended the wait before the host answered, which says nothing of the host.
    enum class Outcome { Answered, Refused, NoAnswer, Ended };
    Outcome RaiseForOutcome(const AutomationMember& event, QVariantList& args, int timeoutMs = -1);
    Outcome RaiseForOutcome(QStringView eventName, QVariantList& args, int timeoutMs = -1);

    // For a process about to end at once, whose last replies would otherwise die in the connection's queue:
    // serves the calls the host sent before it answers a first ping, then returns once a second ping is
    // answered, as everything sent before that ping has then left. Each wait is bounded by `timeoutMs`.
    void Settle(int timeoutMs);

signals:
    // The peer connection closed: the host released it or its process ended.
    void Disconnected();

private:
    void OnDisconnected();

    AutomationInterface& methods_;
    QString objectPath_;
    const AutomationInterface& events_;
    QString sinkPath_;
    QString lastError_;
    AutomationLink link_;
    int eventTimeout_ = 25000;
    bool connected_ = false;
};

} // namespace platform
