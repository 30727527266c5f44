/*
 * Turns a run of decimal digits into its value, and answers nothing for an empty run, one longer
 * than longest, or any non-digit.
 */
#include "listing/decimal.h"

namespace korvel {

std::optional<std::int64_t> plain_decimal(std::string_view digits, std::size_t longest)
{
    if (digits.empty() || digits.size() > longest)
        return std::nullopt;
    std::int64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        // Leading zeros are accepted, so "042" gives 42; with longest at most 18 the value stays
        // below 10^18 and fits.
        value = value * 10 + (c - '0');
    }
    return value;
}

}  // namespace korvel
