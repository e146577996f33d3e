#include "larkspan/foundation/TimerTarget.h"

#include "larkspan/foundation/TimerUtil.h"

namespace larkspan {

std::shared_ptr<TimerTarget> TimerTarget::Create()
{
    return std::shared_ptr<TimerTarget>(new TimerTarget());
}

TimerTarget::~TimerTarget()
{
    // A registered target is never destroyed (the registry holds it), so only the system timer can be left.
    if (timerId_ > 0)
        TimerUtil::KillSystemTimer(timerId_);
}

void TimerTarget::BeginTimer(int32_t interval)
{
    if (interval <= 0 || IsBeginTimer())
        return;
    interval_ = interval;
    TimerUtil::StartTimer(shared_from_this());
}

void TimerTarget::EndTimer()
{
    TimerUtil::StopTimer(shared_from_this());
}

} // namespace larkspan
