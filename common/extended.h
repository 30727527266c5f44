#pragma once

#include <cstdint>
#include <optional>

namespace korvel {

// Real work is done in the x87's extended precision (64-bit mantissa) and stored in doubles
// where a value is kept; every step is written in the order the results depend on.
using extended = long double;

// Truncation toward zero, for values that fit 32 bits; anything else (also NaN) has no answer.
inline std::optional<std::int32_t> truncate_to_int32(extended value)
{
    if (!(value > -2147483649.0L && value < 2147483648.0L))
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

// Truncation toward zero that pins a value beyond 32 bits to the nearest end of the range: for
// screen positions, where anything that far out is simply off the screen.
inline std::int32_t saturate_to_int32(extended value)
{
    if (value >= 2147483647.0L)
        return 2147483647;
    if (value <= -2147483648.0L)
        return -2147483647 - 1;
    return static_cast<std::int32_t>(value);
}

}  // namespace korvel
