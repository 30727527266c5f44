/*
 * Looks each of the eight facings up by its number in two tables in the same order, one of map
 * steps and one of names, and turns facings with wrap-around.
 */
#include "scene/facing.h"

#include <array>

namespace korvel {

namespace {

constexpr int facings = 8;
constexpr std::array<MapStep, facings> steps{{{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}}};
constexpr std::array<std::string_view, facings> names{"n", "ne", "e", "se", "s", "sw", "w", "nw"};

}  // namespace

MapStep step_of(Facing facing) { return steps[std::size_t(facing)]; }

Facing turned(Facing facing, int eighths)
{
    // The second modulo brings a negative sum back into 0 to 7: w (6) turned by −7 gives −1 % 8 =
    // −1, then (−1 + 8) % 8 = 7, nw.
    return Facing(((int(facing) + eighths) % facings + facings) % facings);
}

bool is_diagonal(Facing facing) { return int(facing) % 2 == 1; }

std::string_view facing_name(Facing facing) { return names[std::size_t(facing)]; }

std::optional<Facing> facing_named(std::string_view name)
{
    for (int facing = 0; facing < facings; ++facing)
        if (names[std::size_t(facing)] == name)
            return Facing(facing);
    return std::nullopt;
}

}  // namespace korvel
