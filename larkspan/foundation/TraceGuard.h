#pragma once

#include "larkspan/foundation/Common.h"

#include <exception>

namespace larkspan {

// Traces one procedure: enters on construction and leaves on a normal exit. When the procedure ends by an
// exception the entry stays in the trace, so the error handler sees the whole chain that was running.
// Object and procedure names must be string literals (or otherwise live for the whole run).
class TraceGuard {
public:
    TraceGuard(const char* objectName, const char* procedureName) noexcept
        : exceptions_(std::uncaught_exceptions())
    {
        Common::TraceEnter(objectName, procedureName);
    }
    ~TraceGuard()
    {
        if (std::uncaught_exceptions() == exceptions_)
            Common::TraceLeave();
    }
    TraceGuard(const TraceGuard&) = delete;
    TraceGuard& operator=(const TraceGuard&) = delete;

private:
    int exceptions_;
};

} // namespace larkspan
