#pragma once

#include <cstdint>
#include <limits>
#include <optional>

namespace korvel {

// Real work is done in the x87's extended precision (64-bit mantissa) and stored in doubles
// where a value is kept; every step is written in the order the results depend on.
using Extended = long double;

// Every listing depends on it: where long double is narrower (no x87), the build must stop here
// rather than write other bytes.
static_assert(std::numeric_limits<Extended>::digits == 64,
              "Korvel needs long double with a 64-bit mantissa (x87 extended precision)");

// Truncation toward zero of a value strictly between -2^31 - 1 and 2^31, without touching the x87
// control word: a plain cast makes the compiler switch the rounding mode to chop and back around
// every conversion, and those switches stall the floating-point pipeline. The nearest double lies
// between the same two integers as the value, or on one of them, so truncating it with SSE can be
// one too far from zero, never more; a comparison in extended precision takes that step back.
inline std::int32_t truncate_in_range(Extended value)
{
    std::int64_t result = static_cast<std::int64_t>(static_cast<double>(value));
    if (value >= 0) {
        if (result > value)
            --result;
    } else if (result < value) {
        ++result;
    }
    return static_cast<std::int32_t>(result);
}

// Truncation toward zero, for values that fit 32 bits; anything else (also NaN) has no answer.
inline std::optional<std::int32_t> truncate_to_int32(Extended value)
{
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        return std::nullopt;
    return truncate_in_range(value);
}

// Truncation toward zero that pins a value beyond 32 bits to the nearest end of the range: for
// screen positions, where anything that far out is simply off the screen.
inline std::int32_t saturate_to_int32(Extended value)
{
    if (value >= 2147483647.0L)
        return 2147483647;
    if (value <= -2147483648.0L)
        return -2147483647 - 1;
    return truncate_in_range(value);
}

}  // namespace korvel
