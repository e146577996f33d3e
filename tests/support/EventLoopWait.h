#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <functional>

namespace larkspan::test {

// Runs the event loop until `done` holds or `timeoutMs` has passed; returns `done()`.
inline bool WaitFor(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

// Runs the event loop for `milliseconds`: for checks that something does not happen meanwhile.
inline void Spin(int milliseconds)
{
    WaitFor([] { return false; }, milliseconds);
}

} // namespace larkspan::test
