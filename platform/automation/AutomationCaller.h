#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

// A synchronous call over a peer connection. The caller waits for the reply in a local event loop that goes on
// serving calls from the far side, timers and sockets, but holds back user input, so that a second click cannot
// start a second action meanwhile. Whatever the loop runs must be safe against re-entry; the wait is a
// NestedLoop, so nothing the loop runs ends the session or frees an object under the caller; an end of the session
// posted while it waits ends the wait as a lost answer does.
class AutomationCaller {
public:
    // The reply to `call`; an error reply when the far side fails, does not answer within `timeoutMs`, or the
    // connection is gone. A negative timeout takes the D-Bus default (25 s).
    static QDBusMessage Call(const QDBusConnection& connection, const QDBusMessage& call, int timeoutMs);
};

} // namespace platform
