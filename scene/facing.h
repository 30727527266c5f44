#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace korvel {

// The way a player in a maze faces: the four sides of a square and the four corners between them,
// clockwise from north, 45° apart. The Z80 code numbers them 0 to 7 in the same order.
enum class Facing : std::uint8_t { n, ne, e, se, s, sw, w, nw };

// One square's step on the map: east is x + 1, north is y − 1 (the map's first line is its
// northern edge).
struct MapStep {
    int dx = 0;
    int dy = 0;
};

// The step to the neighbouring square in that direction; a diagonal one changes both x and y.
MapStep step_of(Facing facing);
// The facing after turning by eighths of a full turn, positive clockwise.
Facing turned(Facing facing, int eighths);
// North-east, south-east, south-west or north-west: the facings a diagonal set of views shows.
bool is_diagonal(Facing facing);

// The facing's short name as the command line spells it: "n", "ne", … "nw".
std::string_view facing_name(Facing facing);
// The facing of such a name, or nothing for any other text.
std::optional<Facing> facing_named(std::string_view name);

}  // namespace korvel
