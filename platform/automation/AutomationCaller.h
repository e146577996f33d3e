#pragma once

#include <QDBusConnection>
#include <QDBusMessage>

namespace platform {

// A synchronous call over a peer connection. The caller waits for the reply in a local event loop that goes on
// serving calls from the far side, timers and sockets, but holds back user input, so that a second click cannot
// start a second action meanwhile. Whatever the loop runs must be safe against re-entry; the wait is a
// NestedLoop, so nothing the loop runs ends the session or frees an object under the caller; an end of the session
// posted while it waits ends the wait, and so does the application's quitting.
class AutomationCaller {
public:
    // The error name of the reply given for a wait that an end ended before the far side answered. It is made
    // here and never travels on a connection: the far side did not fail and may still answer.
    static constexpr const char16_t* WaitEnded = u"platform.Automation.Error.WaitEnded";

    // The reply to `call`; an error reply when the far side fails, does not answer within `timeoutMs`, or the
    // connection is gone, and the WaitEnded error when an end ended the wait. A negative timeout takes the
    // D-Bus default (25 s).
    static QDBusMessage Call(const QDBusConnection& connection, const QDBusMessage& call, int timeoutMs);
};

} // namespace platform
