#pragma once

#include "larkspan/foundation/Common.h"

#include <exception>

namespace larkspan {

// Traces one procedure: enters on construction and leaves on a normal exit. When the procedure ends by an
// exception the entry stays in the trace, so the error handler sees the whole chain that was running.
// Leaving cuts the trace back to where it stood when the procedure began, so entries that failed inner
// procedures left behind (an error the procedure caught itself) go with it rather than outliving it.
// Object and procedure names must be string literals (or otherwise live for the whole run).
class TraceGuard {
public:
    TraceGuard(const char* objectName, const char* procedureName) noexcept
        : exceptions_(std::uncaught_exceptions()), depth_(Common::TraceDepth())
    {
        Common::TraceEnter(objectName, procedureName);
    }
    ~TraceGuard()
    {
        if (std::uncaught_exceptions() == exceptions_)
            Common::TraceCutToDepth(depth_);
    }
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

private:
    int exceptions_;
    int32_t depth_;
};

} // namespace larkspan
