#pragma once

#include <QStringView>
#include <QVariantList>

namespace larkspan {

class DdeTransport;

// The host's event sink as the facade sees it: each event is a synchronous call that returns once the host's
// handler has returned. The peer connection is one implementation; tests record the events with another.
class HostSink {
public:
    virtual ~HostSink();

    // Raises the event named `event` with every parameter in table order. On the host's answer the by-reference
    // positions of `args` take its values and the result is true; an error, a missing sink, a lost connection
    // or a timeout leave `args` as they were and give false.
    virtual bool Raise(QStringView event, QVariantList& args) = 0;

    // How a raised event ended, where the difference matters: the host answered; its sink replied at once
    // that it does not handle the event; no answer came within timeoutMs (no sink, no connection, a slow
    // or busy host); or an end of the session ended the wait before any answer, which says nothing of the
    // host. The sink's own answer is Answered or NoAnswer by Raise.
    enum class Outcome { Answered, Refused, NoAnswer, Ended };
    virtual Outcome Ask(QStringView event, QVariantList& args, int timeoutMs);

    // The host's mailbox for order lines, or null when this sink has no way to it.
    virtual DdeTransport* Mailbox() { return nullptr; }

    // For a process about to end at once: serves the calls the host has already sent, and returns once
    // everything sent to the host so far (the replies to its calls among it) has left. Bounded in time.
    virtual void Settle() {}
};

} // namespace larkspan
