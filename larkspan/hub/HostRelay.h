#pragma once

#include "larkspan/foundation/Common.h"
#include "larkspan/foundation/EventBoundary.h"
#include "larkspan/foundation/TraceGuard.h"

#include <QString>
#include <functional>
#include <utility>

namespace larkspan {

// One relay of a window's parent operation to the host through the facade of its kind: traced under
// "MainWindow" and the operation's name; with no facade it does nothing but log; errors go to the error
// handler and the caller gets the empty result.
template <typename Facade>
class HostRelay {
public:
    using Source = std::function<Facade*()>;

    explicit HostRelay(Source source) : source_(std::move(source)) {}

    template <typename F>
    auto operator()(const char* operation, F&& call) const -> decltype(call(std::declval<Facade&>()))
    {
        using Result = decltype(call(std::declval<Facade&>()));
        try {
            TraceGuard trace("MainWindow", operation);
            Facade* facade = source_ ? source_() : nullptr;
            if (!facade) {
                Common::WriteErrorLog(QStringLiteral("MainWindow.") + QString::fromLatin1(operation) +
                                      QStringLiteral(": ホストが接続されていないため、送りませんでした。"));
                return Result();
            }
            return call(*facade);
        } catch (...) {
            Common::HandleError(EventBoundary::ToNumberedError(std::current_exception()));
            return Result();
        }
    }

private:
    Source source_;
};

} // namespace larkspan
