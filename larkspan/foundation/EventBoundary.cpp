/*
 * Maps exceptions to numbered errors and hands them to the central error handler. ToNumberedError
 * rethrows the captured exception to classify it, and Handle passes the result to
 * Common::HandleError and returns it for RunAndRaise to throw.
 */
#include "larkspan/foundation/EventBoundary.h"

#include <QDebug>
#include <new>
#include <stdexcept>

namespace larkspan {

platform::NumberedError EventBoundary::ToNumberedError(std::exception_ptr error) noexcept
{
    constexpr int32_t outOfMemory = 7;
    // NumberedError is caught first, so it keeps its own number and text.
    try {
        std::rethrow_exception(error);
    } catch (const platform::NumberedError& numbered) {
        return numbered;
    } catch (const std::bad_alloc&) {
        return {outOfMemory, QStringLiteral("メモリが不足しています。")};
    } catch (const std::out_of_range&) {
        return platform::NumberedError::IndexOutOfRange();
    } catch (const std::exception& other) {
        // The exception's text is decoded with the local 8-bit codec and kept as the error's
        // message.
        return {platform::ErrorNumber::InvalidCall, QString::fromLocal8Bit(other.what())};
    } catch (...) {
        return platform::NumberedError::InvalidCall();
    }
}

platform::NumberedError EventBoundary::Handle(std::exception_ptr error) noexcept
{
    platform::NumberedError numbered = ToNumberedError(error);
    try {
        Common::HandleError(numbered);
    } catch (...) {
        // The shutdown path itself failed; the error stays logged and the event loop must go on.
        qCritical("error handler failed while handling error %d", numbered.Number());
    }
    // Returned even when the handler failed, so RunAndRaise still throws the same error to the
    // host.
    return numbered;
}

} // namespace larkspan
