/*
 * Builds a view's name from its set, depth and side, and reads a name back into that position,
 * refusing names of any other form.
 */
#include "listing/view_name.h"

#include <cstdlib>

#include "listing/decimal.h"

namespace korvel {

namespace {

constexpr std::string_view straight_prefix = "S90";
constexpr std::string_view diagonal_prefix = "S45";
constexpr std::size_t set_length = 3;
constexpr std::size_t longest_number = 4;

std::string_view set_prefix(ViewSet set) { return set == ViewSet::straight ? straight_prefix : diagonal_prefix; }

// A number of the name: no leading zero (0 is written "0").
std::optional<std::int64_t> name_number(std::string_view digits)
{
    // A lone "0" passes, but "05" is refused, so each number has one spelling.
    if (digits.size() > 1 && digits.front() == '0')
        return std::nullopt;
    return plain_decimal(digits, longest_number);
}

}  // namespace

std::string view_name(ViewSet set, std::int64_t depth, std::int64_t side)
{
    const char* const side_letter = side < 0 ? "L" : side == 0 ? "F" : "R";
    return std::string(set_prefix(set)) + std::to_string(depth) + side_letter + std::to_string(std::abs(side));
}

std::optional<ViewPosition> view_position(std::string_view name)
{
    std::optional<ViewSet> set;
    if (name.starts_with(straight_prefix))
        set = ViewSet::straight;
    else if (name.starts_with(diagonal_prefix))
        set = ViewSet::diagonal;
    else
        return std::nullopt;
    // Both prefixes are set_length characters long, so the search for the side letter starts just
    // after them.
    const std::size_t side = name.find_first_of("LFR", set_length);
    if (side == std::string_view::npos)
        return std::nullopt;
    const auto depth = name_number(name.substr(set_length, side - set_length));
    const bool front = name[side] == 'F';
    const auto distance = name_number(name.substr(side + 1));
    // For "S903L5" the side letter sits at 4, the depth is "3" and the distance "5", giving side
    // −5; depth counts from 1, "F" must go with 0 and "L" or "R" with anything else.
    if (!depth || *depth == 0 || !distance || front != (*distance == 0))
        return std::nullopt;
    return ViewPosition{.set = *set, .depth = *depth, .side = name[side] == 'L' ? -*distance : *distance};
}

}  // namespace korvel
