#pragma once

#include <QString>

#include <filesystem>
#include <vector>

#include "cli/scene_request.h"
#include "common/warning.h"
#include "listing/spectrum_screen.h"

namespace korvel {

// Refuses, before any command of the line runs, what the scene command `command` could not draw:
// a line without --map or --frame, a --mirror other than y (a maze's straight set is completed
// only across the screen's middle column, its diagonal set never), a diagonal --facing without
// --diagonal-set, a map that does not read, an --at outside the map or on a wall. Reads the map.
void check_scene_request(const QString& command, const SceneRequest& request, Mirror mirror,
                         const std::filesystem::path& work_dir);

// Reads the straight listing, the diagonal one (if any) and the map, composes the frame for the
// square and facing asked (the map's start by default) and saves it as a 256 × 192 PNG, as render
// saves a view; answers the listings' count warnings. A file that does not read, or an --at that
// the map no longer allows, writes nothing.
std::vector<Warning> write_scene_frame(const std::filesystem::path& listing, const SceneRequest& request, Mirror mirror,
                                       const std::filesystem::path& work_dir);

}  // namespace korvel
