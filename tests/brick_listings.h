#pragma once

#include <QStringList>

#include <string_view>

#include "listing/listing.h"

namespace korvel::fixture {

// The brick face's listings (docs/brick.bmp), written by korvel-cli with the options that follow
// "import brick.bmp", read back from `file`.
Listing brick_listing(const QStringList& options, const char* file);

// Walls of every kind around the floor: long and short corridors, corners, lone pillars, open
// rooms and the map's edge (outside is wall); the start at (2, 5), facing north.
inline constexpr std::string_view walls_of_every_kind = "......#...\n"
                                                        ".##.#...#.\n"
                                                        ".#..#.#.#.\n"
                                                        ".#.##.#...\n"
                                                        "...#..##.#\n"
                                                        "#.^..#....\n";

}  // namespace korvel::fixture
