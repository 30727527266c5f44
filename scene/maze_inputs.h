#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "common/warning.h"
#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "scene/maze_map.h"

namespace korvel {

// What a maze's frame or walk is asked to be drawn from, as korvel-cli's --map, --diagonal-set,
// --at, --facing and --mirror give it; the files by their full paths.
struct MazeRequest {
    std::filesystem::path map{};           // empty when the line names none
    std::filesystem::path diagonal_set{};  // the diagonal listing; empty without one
    std::optional<MapSquare> at{};
    std::optional<Facing> facing{};
    Mirror mirror = Mirror::none;
};

// Refuses what the command `command` (scene or maze) can never draw, whatever the files hold: no
// map, a --mirror other than y (a maze's straight set is completed only across the screen's middle
// column, its diagonal set never), a diagonal --facing without --diagonal-set.
void check_maze_request(const QString& command, const MazeRequest& request);

// The map and where the player stands on it.
struct MazeGround {
    MazeMap map;
    Standpoint standpoint;
};

// Reads the map; the standpoint is --at and --facing where given, the map's start otherwise. A map
// that does not read, or an --at outside the map or on a wall, is a Failure.
MazeGround read_maze_ground(const MazeRequest& request);

// The listings a maze's frames are drawn from, read whole.
struct MazeListings {
    Listing straight;
    std::optional<Listing> diagonal;
    bool mirror_y = false;

    // What compose_frame and maze_block draw from; it points into these listings.
    FrameSources sources() const;
    // The count warnings of both listings, the straight one's first, as render gives them.
    std::vector<Warning> count_warnings() const;
};

// Reads the straight listing and the request's diagonal one; a listing that does not read is a
// Failure naming it.
MazeListings read_maze_listings(const std::filesystem::path& straight, const MazeRequest& request);

}  // namespace korvel
