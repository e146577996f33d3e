#pragma once

#include "platform/core/NumberedError.h"

#include <cmath>
#include <concepts>
#include <limits>
#include <optional>

namespace platform {

// Rounding of a fraction to an integer type as the system's runtime rounds: half to even (2.5 gives 2,
// 3.5 gives 4), never half away from zero, and a result outside the type's range is an error, not a wrap.
class Rounding {
public:
    // The rounded value, or nothing when it does not fit T (NaN and infinities included).
    template <std::integral T>
    static std::optional<T> TryToInteger(double value)
    {
        const double rounded = std::nearbyint(value);
        // Both bounds are exact as doubles: max() + 1 is a power of two, and for 64-bit types double(max())
        // already rounds up to it.
        constexpr double low = static_cast<double>(std::numeric_limits<T>::min());
        constexpr double high = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
        if (!(rounded >= low && rounded < high))
            return std::nullopt;
        return static_cast<T>(rounded);
    }

    // The rounded value; raises error 6 (overflow) when it does not fit T.
    template <std::integral T>
    static T ToInteger(double value)
    {
        const std::optional<T> rounded = TryToInteger<T>(value);
        if (!rounded)
            throw NumberedError::Overflow();
        return *rounded;
    }
};

} // namespace platform
