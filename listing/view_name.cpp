#include "listing/view_name.h"

#include <cstdlib>

#include "listing/decimal.h"

namespace korvel {

namespace {

constexpr std::string_view straight_set = "S90";
constexpr std::string_view diagonal_set = "S45";
constexpr std::size_t set_length = 3;
constexpr std::size_t longest_number = 4;

// A number of the name: no leading zero, and 0 only where it is allowed.
std::optional<std::int64_t> name_number(std::string_view digits, bool zero)
{
    if (!digits.empty() && digits.front() == '0' && !(zero && digits == "0"))
        return std::nullopt;
    return plain_decimal(digits, longest_number);
}

}  // namespace

std::string view_name(std::string_view set, std::int64_t depth, std::int64_t side)
{
    const char* const side_letter = side < 0 ? "L" : side == 0 ? "F" : "R";
    return std::string(set) + std::to_string(depth) + side_letter + std::to_string(std::abs(side));
}

std::optional<ViewPosition> view_position(std::string_view name)
{
    if (!name.starts_with(straight_set) && !name.starts_with(diagonal_set))
        return std::nullopt;
    const std::size_t side = name.find_first_of("LFR", set_length);
    if (side == std::string_view::npos)
        return std::nullopt;
    const auto depth = name_number(name.substr(set_length, side - set_length), false);
    const bool front = name[side] == 'F';
    const auto distance = name_number(name.substr(side + 1), front);
    if (!depth || !distance || front != (*distance == 0))
        return std::nullopt;
    return ViewPosition{name.substr(0, set_length), *depth, name[side] == 'L' ? -*distance : *distance};
}

}  // namespace korvel
