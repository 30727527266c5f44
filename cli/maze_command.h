#pragma once

#include <filesystem>
#include <vector>

#include "cli/scene_request.h"
#include "common/warning.h"
#include "listing/spectrum_screen.h"
#include "zx/spectrum_file.h"

namespace korvel {

// Reads the straight listing, the diagonal one (if any) and the map, puts them with the frame
// renderer into the maze's code block and writes the tape or snapshot in which one walks the map on
// a Spectrum, starting on the square and facing asked (the map's start by default); answers the
// listings' count warnings. A file that does not read, or a set the Spectrum has no room for,
// writes nothing.
std::vector<Warning> write_spectrum_maze(const std::filesystem::path& listing, const std::filesystem::path& file,
                                         SpectrumFormat format, const SceneRequest& request, Mirror mirror,
                                         const std::filesystem::path& work_dir);

}  // namespace korvel
