#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "common/warning.h"
#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "scene/maze_map.h"

namespace korvel {

// A wall face other than the main one, as korvel-cli's --wall gives it: the capital letter its
// squares bear in the map and its listings' full paths.
struct WallRequest {
    char letter = 'A';
    std::filesystem::path straight{};
    std::filesystem::path diagonal{};  // empty without one
    friend bool operator==(const WallRequest&, const WallRequest&) = default;
};

// What a maze's frame or walk is asked to be drawn from, as korvel-cli's --map, --diagonal-set,
// --at, --facing, --mirror and --wall give it; the files by their full paths.
struct MazeRequest {
    std::filesystem::path map{};           // empty when the line names none
    std::filesystem::path diagonal_set{};  // the diagonal listing; empty without one
    std::optional<MapSquare> at{};
    std::optional<Facing> facing{};
    Mirror mirror = Mirror::none;
    std::vector<WallRequest> walls{};  // each letter once
};

// Refuses what the command `command` (scene or maze) can never draw, whatever the files hold: no
// map, a --mirror other than y (a maze's straight set is completed only across the screen's middle
// column, its diagonal set never), a diagonal --facing without --diagonal-set or without the
// diagonal listing of a --wall.
void check_maze_request(const QString& command, const MazeRequest& request);
// Refuses the --mirror a maze's sets cannot be completed by: all but y.
void check_maze_mirror(Mirror mirror);

// The map and where the player stands on it.
struct MazeGround {
    MazeMap map;
    Standpoint standpoint;
};

// Reads the map; the standpoint is --at and --facing where given, the map's start otherwise. A map
// that does not read, or an --at outside the map or on a wall, is a Failure.
MazeGround read_maze_ground(const MazeRequest& request);

// Refuses a map with a wall of a face that the request gives no --wall for, naming the first such
// square as the map reader names a place.
void check_wall_faces(const MazeMap& map, const MazeRequest& request);
// The same for the map read from `path`, whose other faces (2 "A" … 27 "Z") have listings.
void check_map_faces(const MazeMap& map, const std::filesystem::path& path, std::span<const int> other_faces);

// The listings of a wall face other than the main one, read whole.
struct WallListings {
    int face = 0;
    Listing straight;
    std::optional<Listing> diagonal;
};

// The listings a maze's frames are drawn from, read whole.
struct MazeListings {
    Listing straight;
    std::optional<Listing> diagonal;
    bool mirror_y = false;
    std::vector<WallListings> walls{};  // in the order of the request's

    // What compose_frame and maze_block draw from; it points into these listings.
    FrameSources sources() const;
    // The count warnings of every listing, as render gives them: the straight one's first, then
    // the diagonal one's, then each other face's straight and diagonal ones.
    std::vector<Warning> count_warnings() const;
};

// Reads the straight listing, the request's diagonal one and those of its --wall faces, each once.
// A listing that does not read is a Failure naming it; so is a --wall listing whose views stand on
// another grid of levels and positions than the main face's listing of the same set, naming both.
MazeListings read_maze_listings(const std::filesystem::path& straight, const MazeRequest& request);

// Refuses listings that the Z80 renderer of a walk or an engine (one build, one set of tables for
// every face) cannot draw together: with a diagonal set, a --wall without its diagonal listing; a
// --wall listing that carries attribute bytes where the main face's of its set does not, or the
// other way round, naming both.
void check_walk_listings(const MazeListings& listings, const std::filesystem::path& straight,
                         const MazeRequest& request);

}  // namespace korvel
