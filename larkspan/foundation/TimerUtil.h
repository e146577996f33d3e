#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

namespace larkspan {

class TimerTarget;

// Routes the ticks of window-less timers to their TimerTarget through a process-wide registry keyed
// "TimerID=<id>". The registry holds every running target; a tick whose id is no longer registered (a
// timer already ended) is dropped.
class TimerUtil : public QObject {
    Q_OBJECT
public:
    // Starts a system timer with the target's Interval, stores its id in TimerID and registers the target.
    static void StartTimer(const std::shared_ptr<TimerTarget>& target);
    // Unregisters the target, kills its system timer and sets TimerID to 0.
    static void StopTimer(const std::shared_ptr<TimerTarget>& target);
    static void RegisterTimerTarget(const std::shared_ptr<TimerTarget>& target);
    static void UnregisterTimerTarget(const std::shared_ptr<TimerTarget>& target);
    // The target registered under the id, or null; never raises.
    static std::shared_ptr<TimerTarget> FindTimerTarget(int32_t timerId);
    // One tick of the system timer with that id.
    static void TimerCallback(int32_t timerId);

    static QString KeyOf(int32_t timerId) { return QStringLiteral("TimerID=") + QString::number(timerId); }
    // Kills a system timer without touching the registry.
    static void KillSystemTimer(int32_t timerId);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    TimerUtil() = default;
    static TimerUtil& Dispatcher();
};

} // namespace larkspan
