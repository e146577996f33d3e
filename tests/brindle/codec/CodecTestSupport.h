#pragma once

#include "platform/core/NumberedError.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>

namespace codectest {

inline constexpr int32_t kMaxSizeExceeded = static_cast<int32_t>(0x80040201u);
inline constexpr int32_t kIntegerRange = static_cast<int32_t>(0x80040202u);

// Runs the call and reports the number of the NumberedError it raised, or 0 when it raised none.
inline int32_t ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const platform::NumberedError& e) {
        return e.Number();
    }
    return 0;
}

// Runs the call and returns the NumberedError it raised; a call that raises none is a test failure.
template <typename F>
platform::NumberedError Caught(F&& call)
{
    try {
        call();
    } catch (const platform::NumberedError& e) {
        return e;
    }
    ADD_FAILURE() << "no numbered error was raised";
    return {0, {}};
}

inline QByteArray Hex(const char* text)
{
    return QByteArray::fromHex(QByteArray(text));
}

} // namespace codectest
