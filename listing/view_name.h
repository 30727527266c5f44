#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The names of the views of a perspective set: the set ("S90" straight, "S45" diagonal), the
// depth level or row of the grid from 1, then "L", "F" or "R", the side of the front position
// the block stands on, and how many places away from it: "S903L5", "S451F0".
struct ViewPosition {
    std::string_view set;
    std::int64_t depth = 0;
    std::int64_t side = 0;  // negative to the left, 0 the front position
};

std::string view_name(std::string_view set, std::int64_t depth, std::int64_t side);

// The position a name gives, or nothing for a name of another form: no other set, no leading
// zeros, no front position but 0 and no other side at 0, numbers of at most four digits.
std::optional<ViewPosition> view_position(std::string_view name);

}  // namespace korvel
