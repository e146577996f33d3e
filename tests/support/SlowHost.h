#pragma once

#include "platform/core/NestedLoop.h"

#include <QEventLoop>
#include <QTimer>

namespace larkspan::test {

// A host slow to answer an event: the client waits in a nested loop that goes on serving timers, posted work
// and sockets, as its real wait for the host does.
struct SlowHost {
    static void Wait(int milliseconds)
    {
        if (milliseconds <= 0)
            return;
        const platform::NestedLoop::Scope hostWait;
        QEventLoop wait;
        QTimer::singleShot(milliseconds, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

} // namespace larkspan::test
