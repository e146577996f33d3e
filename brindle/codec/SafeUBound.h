#pragma once

#include <QByteArray>
#include <QList>
#include <algorithm>
#include <cstdint>

namespace brindle {

// Upper bound of a zero-based array: its last index, or -1 when it has no elements. Never fails.
inline int32_t SafeUBound(const QByteArray& value) noexcept
{
    return static_cast<int32_t>(std::min<qsizetype>(value.size(), INT32_MAX)) - 1;
}

template <typename T>
int32_t SafeUBound(const QList<T>& value) noexcept
{
    return static_cast<int32_t>(std::min<qsizetype>(value.size(), INT32_MAX)) - 1;
}

} // namespace brindle
