#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "cli/scene_request.h"
#include "common/warning.h"
#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"

namespace korvel {

// Refuses, before any command of the line runs, what a maze's command `command` (scene or maze)
// could not use: a line without --map, a --mirror other than y (a maze's straight set is completed
// only across the screen's middle column, its diagonal set never), a diagonal --facing without
// --diagonal-set, a map that does not read, an --at outside the map or on a wall. Reads the map.
void check_maze_request(const QString& command, const SceneRequest& request, Mirror mirror,
                        const std::filesystem::path& work_dir);

// check_maze_request for the scene command, which also needs --frame.
void check_scene_request(const QString& command, const SceneRequest& request, Mirror mirror,
                         const std::filesystem::path& work_dir);

// What a maze's command reads: the straight listing, the diagonal one (if --diagonal-set gives
// it), the map, and where the player stands (--at and --facing, or else the map's start).
struct MazeInput {
    Listing straight;
    std::optional<Listing> diagonal;
    MazeMap map;
    Standpoint standpoint;

    FrameSources sources(Mirror mirror) const;
    // The count warnings of both listings, the straight one's first, as render prints them.
    std::vector<Warning> count_warnings() const;
};

// Reads them, the files relative to work_dir. A file that does not read, or an --at that the map
// no longer allows, is a Failure.
MazeInput read_maze_input(const std::filesystem::path& listing, const SceneRequest& request,
                          const std::filesystem::path& work_dir);

// Reads the straight listing, the diagonal one (if any) and the map, composes the frame for the
// square and facing asked (the map's start by default) and saves it as a 256 × 192 PNG, as render
// saves a view; answers the listings' count warnings. A file that does not read, or an --at that
// the map no longer allows, writes nothing.
std::vector<Warning> write_scene_frame(const std::filesystem::path& listing, const SceneRequest& request, Mirror mirror,
                                       const std::filesystem::path& work_dir);

}  // namespace korvel
