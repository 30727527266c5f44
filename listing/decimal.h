#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

// A number as a listing and its view names spell it: decimal digits only, no sign, no blanks, at
// most `longest` of them (at most 18, so that the value cannot wrap).
std::optional<std::int64_t> plain_decimal(std::string_view digits, std::size_t longest);

}  // namespace korvel
