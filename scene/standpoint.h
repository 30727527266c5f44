#pragma once

#include "scene/facing.h"

namespace korvel {

// A square of a map: x its column from the west, y its line from the north, both from 0.
struct MapSquare {
    int x = 0;
    int y = 0;
    friend bool operator==(const MapSquare&, const MapSquare&) = default;
};

// Where the player stands in a maze and which way they look: what a frame is seen from and where
// a walk starts.
struct Standpoint {
    MapSquare square;
    Facing facing = Facing::n;
    friend bool operator==(const Standpoint&, const Standpoint&) = default;
};

}  // namespace korvel
