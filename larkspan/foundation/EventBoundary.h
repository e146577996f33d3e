#pragma once

#include "larkspan/foundation/Common.h"
#include "platform/core/NumberedError.h"

#include <exception>
#include <type_traits>
#include <utility>

namespace larkspan {

// The one place where errors stop: every slot, timer handler and automation entry runs its body through
// here. The body is traced under the given names; an error it raises (a numbered error, or any other
// exception mapped to one) goes to Common::HandleError and its trace entries stay in the list.
class EventBoundary {
public:
    // For slots and timer handlers. Returns true when the body ran to its end.
    template <typename F>
    static bool Run(const char* objectName, const char* procedureName, F&& body) noexcept
    {
        const int32_t depth = Common::TraceDepth();
        Common::TraceEnter(objectName, procedureName);
        try {
            std::forward<F>(body)();
            Common::TraceCutToDepth(depth);
            return true;
        } catch (...) {
            Handle(std::current_exception());
            return false;
        }
    }

    // For automation entries: like Run, then the same numbered error goes on to the caller (the host).
    // Returns what the body returns.
    template <typename F>
    static auto RunAndRaise(const char* objectName, const char* procedureName, F&& body)
    {
        const int32_t depth = Common::TraceDepth();
        Common::TraceEnter(objectName, procedureName);
        try {
            if constexpr (std::is_void_v<decltype(std::forward<F>(body)())>) {
                std::forward<F>(body)();
                Common::TraceCutToDepth(depth);
            } else {
                auto result = std::forward<F>(body)();
                Common::TraceCutToDepth(depth);
                return result;
            }
        } catch (...) {
            throw Handle(std::current_exception());
        }
    }

    // Turns any exception into the numbered error it stands for: a numbered error as it is, memory
    // exhaustion 7, a range fault 9, anything else 5 carrying its text.
    static platform::NumberedError ToNumberedError(std::exception_ptr error) noexcept;

private:
    static platform::NumberedError Handle(std::exception_ptr error) noexcept;
};

} // namespace larkspan
