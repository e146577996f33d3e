#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

// A synchronous call over a peer connection. The caller waits for the reply in a local event loop that goes on
// serving calls from the far side, timers and sockets, but holds back user input, so that a second click cannot
// start a second action meanwhile. Whatever the loop runs must be safe against re-entry.
class AutomationCaller {
public:
    // The reply to `call`; an error reply when the far side fails, does not answer within `timeoutMs`, or the
    // connection is gone. A negative timeout takes the D-Bus default (25 s).
    static QDBusMessage Call(const QDBusConnection& connection, const QDBusMessage& call, int timeoutMs);

    // How many such waits are on the stack now: code that frees objects defers it while this is not 0.
    static int WaitDepth() noexcept;
};

} // namespace platform
