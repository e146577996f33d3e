#include "larkspan/foundation/TimerUtil.h"

#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/TimerTarget.h"
#include "platform/core/KeyedCollection.h"

#include <QTimerEvent>

namespace larkspan {

namespace {

using Registry = platform::KeyedCollection<std::shared_ptr<TimerTarget>>;

// Made at the first registration and kept for the whole run: never destroyed, so no target is torn down
// after the application object is gone.
Registry* registry = nullptr;

} // namespace

TimerUtil& TimerUtil::Dispatcher()
{
    static TimerUtil* dispatcher = new TimerUtil();
    return *dispatcher;
}

void TimerUtil::StartTimer(const std::shared_ptr<TimerTarget>& target)
{
    // 0 when the system refuses the timer: the target is registered under id 0 all the same.
    target->SetTimerID(Dispatcher().startTimer(target->Interval()));
    RegisterTimerTarget(target);
}

void TimerUtil::StopTimer(const std::shared_ptr<TimerTarget>& target)
{
    UnregisterTimerTarget(target);
    KillSystemTimer(target->TimerID());
    target->SetTimerID(0);
}

void TimerUtil::RegisterTimerTarget(const std::shared_ptr<TimerTarget>& target)
{
    if (!registry)
        registry = new Registry();
    registry->Add(KeyOf(target->TimerID()), target);
}

void TimerUtil::UnregisterTimerTarget(const std::shared_ptr<TimerTarget>& target)
{
    if (registry)
        registry->Remove(KeyOf(target->TimerID()));
}

std::shared_ptr<TimerTarget> TimerUtil::FindTimerTarget(int32_t timerId)
{
    if (!registry)
        return nullptr;
    const std::shared_ptr<TimerTarget>* found = registry->Find(KeyOf(timerId));
    return found ? *found : nullptr;
}

void TimerUtil::TimerCallback(int32_t timerId)
{
    // Held for the tick: a handler that ends its own timer must not destroy the object it runs in.
    if (std::shared_ptr<TimerTarget> target = FindTimerTarget(timerId))
        emit target->TimerProc();
}

void TimerUtil::KillSystemTimer(int32_t timerId)
{
    if (timerId > 0)
        Dispatcher().killTimer(timerId);
}

void TimerUtil::timerEvent(QTimerEvent* event)
{
    const int32_t id = event->timerId();
    EventBoundary::Run("TimerUtil", "TimerCallback", [id] { TimerCallback(id); });
}

} // namespace larkspan
