#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace korvel {

// The two perspective sets of views: the straight set, whose views are named "S90…", and the
// diagonal set, "S45…".
enum class ViewSet { straight, diagonal };

// The names of the views of a perspective set: the set's "S90" or "S45", the depth level or row
// of the grid from 1, then "L", "F" or "R", the side of the front position the block stands on,
// and how many places away from it: "S903L5", "S451F0".
struct ViewPosition {
    ViewSet set = ViewSet::straight;
    std::int64_t depth = 0;
    std::int64_t side = 0;  // negative to the left, 0 the front position
};

// The name of the view at that position of the set.
std::string view_name(ViewSet set, std::int64_t depth, std::int64_t side);

// The position a name gives, or nothing for a name of another form: no other set, no leading
// zeros, no front position but 0 and no other side at 0, numbers of at most four digits.
std::optional<ViewPosition> view_position(std::string_view name);

}  // namespace korvel
