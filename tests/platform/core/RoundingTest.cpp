/*
 * Tests Rounding::TryToInteger and ToInteger across integer types. Halves round to the even
 * neighbour. Any value whose rounded result lies outside the target type, NaN, or an infinity
 * gives an empty optional from TryToInteger and makes ToInteger throw NumberedError with
 * ErrorNumber::Overflow. Check runs both functions on each case, so the two can never disagree
 * about which values fit.
 */
#include "platform/core/Rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

using platform::Rounding;

namespace {

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

struct Case {
    double value;
    std::optional<int64_t> expected;   // nothing: out of range
};

// Checks one case for integer type T and that ToInteger raises error 6 exactly where TryToInteger gives nothing.
template <typename T>
void Check(const Case& c)
{
    const std::optional<T> got = Rounding::TryToInteger<T>(c.value);
    ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.value;
    if (got) {
        EXPECT_EQ(int64_t(*got), *c.expected) << c.value;
        // Whenever TryToInteger yields a value, ToInteger must yield the same one.
        EXPECT_EQ(int64_t(Rounding::ToInteger<T>(c.value)), *c.expected) << c.value;
    } else {
        try {
            // The result is discarded; only whether it throws matters here.
            Rounding::ToInteger<T>(c.value);
            ADD_FAILURE() << "no error for " << c.value;
        } catch (const platform::NumberedError& e) {
            EXPECT_EQ(e.Number(), platform::ErrorNumber::Overflow) << c.value;
        }
    }
}

} // namespace

TEST(Rounding, HalvesGoToTheEvenNeighbour)
{
    // 2.5 goes down to 2 and 3.5 goes up to 4, each to the even neighbour; -0.0 must give plain 0.
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {3.5, 4}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2},
        {2.4999, 2}, {2.5001, 3}, {-2.5001, -3}, {0.0, 0}, {-0.0, 0},
    };
    for (const Case& c : cases)
        Check<int32_t>(c);
}

TEST(Rounding, ValuesOutsideTheTypeAreOverflow)
{
    // 32767.5 rounds to even 32768, one past the int16 maximum, so it overflows; -32768.5 rounds
    // to even -32768, which fits; -32768.6 rounds to -32769 and overflows.
    const Case int16Cases[] = {
        {32767.0, 32767}, {32767.4, 32767}, {32767.5, std::nullopt}, {-32768.5, -32768}, {-32768.6, std::nullopt},
        {Nan, std::nullopt}, {Inf, std::nullopt}, {-Inf, std::nullopt},
    };
    for (const Case& c : int16Cases)
        Check<int16_t>(c);

    // The same boundary one size up: 2147483647.5 rounds to 2147483648 and fails, while
    // -2147483648.5 rounds to the even minimum and fits.
    const Case int32Cases[] = {
        {2147483647.0, 2147483647}, {2147483647.5, std::nullopt}, {-2147483648.5, -2147483648LL},
        {-2147483649.0, std::nullopt}, {1e300, std::nullopt}, {Nan, std::nullopt},
    };
    for (const Case& c : int32Cases)
        Check<int32_t>(c);

    // 2^63 is the first double past the 64-bit range; the largest double below it still fits.
    const Case int64Cases[] = {
        {9223372036854775808.0, std::nullopt}, {std::nextafter(9223372036854775808.0, 0.0), 9223372036854774784LL},
        {-9223372036854775808.0, std::numeric_limits<int64_t>::min()}, {-9.3e18, std::nullopt},
    };
    // Doubles near 2^63 are 1024 apart, so the neighbour below is 2^63 - 1024; -2^63 itself is
    // exactly the minimum and fits.
    for (const Case& c : int64Cases)
        Check<int64_t>(c);

    // For uint8_t, 255.5 rounds to even 256 and overflows; -0.5 rounds to 0 and fits; -0.6 rounds
    // to -1 and overflows.
    const Case byteCases[] = {{255.4, 255}, {255.5, std::nullopt}, {-0.5, 0}, {-0.6, std::nullopt}};
    for (const Case& c : byteCases)
        Check<uint8_t>(c);
}
