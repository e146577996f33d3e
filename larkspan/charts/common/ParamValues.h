#pragma once

#include "larkspan/foundation/ChartDrawMethod.h"

#include <QString>
#include <cmath>
#include <cstdint>

namespace larkspan {

// The values of a draw method's parameter context: decimal numbers, "&H" hexadecimal colours and "True" or
// "False". A missing key raises 5, a value that does not convert 13, a number beyond its type 6.
class ParamValues {
public:
    ParamValues(const ChartDrawMethod::ParamContext& context, const char* source);

    int16_t Int16(const char16_t* key) const;
    int32_t Int32(const char16_t* key) const;
    uint32_t Color(const char16_t* key) const;
    bool Bool(const char16_t* key) const;

    // The nearest whole number, a half to the even one, as nearbyint gives it, for any value within 2^51;
    // beyond, a value near the one given, far outside 32 bits (NaN stays NaN). Adding and taking away
    // 1.5 * 2^52 does the rounding in two instructions, where rint takes a dozen without SSE4.1.
    static double RoundHalfEven(double value)
    {
        constexpr double shift = 6755399441055744.0;
        return (value + shift) - shift;
    }

    // Nearest whole number, a half to the even one; beyond 32 bits raises 6. Inline: the draw methods round
    // each point of a chart several times.
    static int32_t Nearest(double value, const char* source)
    {
        const double rounded = RoundHalfEven(value);
        if (!(rounded >= INT32_MIN && rounded <= INT32_MAX))
            RaiseOverflow(source);
        return int32_t(rounded);
    }

private:
    [[noreturn]] static void RaiseOverflow(const char* source);
    double Number(const char16_t* key) const;

    const ChartDrawMethod::ParamContext& context_;
    const char* source_;
};

} // namespace larkspan
