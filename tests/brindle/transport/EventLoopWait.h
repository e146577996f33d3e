#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

namespace brindle::tcptest {

// Runs the event loop until the condition holds or the time is up.
inline bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Runs the event loop for the given time.
inline void Pump(int ms)
{
    WaitFor([] { return false; }, ms);
}

} // namespace brindle::tcptest
