#pragma once

#include <QObject>
#include <cstdint>
#include <memory>

namespace larkspan {

// A periodic timer without a window: raises TimerProc every Interval milliseconds between BeginTimer and
// EndTimer. While it runs, TimerUtil's registry holds it, so it keeps ticking after its owner lets go of
// it; it is therefore always owned by a shared_ptr (Create).
class TimerTarget : public QObject, public std::enable_shared_from_this<TimerTarget> {
    Q_OBJECT
public:
    static std::shared_ptr<TimerTarget> Create();
    ~TimerTarget() override;

    // Id of the running timer, 0 when none runs.
    int32_t TimerID() const { return timerId_; }
    void SetTimerID(int32_t id) { timerId_ = id; }
    // Period given to the last accepted BeginTimer, in milliseconds.
    int32_t Interval() const { return interval_; }
    void SetInterval(int32_t interval) { interval_ = interval; }

    // Starts the timer with a positive interval. An interval of 0 or less changes nothing, and so does a
    // second start of a running timer: it keeps its first period and its one timer.
    void BeginTimer(int32_t interval);
    // Stops the timer. Only for a running timer: on a stopped one the registry has nothing to remove (error 5).
    void EndTimer();
    bool IsBeginTimer() const { return timerId_ > 0; }

signals:
    // One tick; also the operation that raises it.
    void TimerProc();

private:
    TimerTarget() = default;

    int32_t timerId_ = 0;
    int32_t interval_ = 0;
};

} // namespace larkspan
