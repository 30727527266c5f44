#pragma once

#include <filesystem>

#include "scene/frame.h"
#include "scene/maze_inputs.h"

namespace korvel {

// Puts the listings with the frame renderer into the maze's code block and writes the tape or
// snapshot, in the format of the file's extension, in which one walks the ground's map on a
// Spectrum from its standpoint, each frame drawn by the rules. A set the Spectrum has no room for is
// a Failure naming the straight listing's file and writes nothing.
void write_spectrum_maze(const FrameSources& sources, const MazeGround& ground, FrameRules rules,
                         const std::filesystem::path& listing, const std::filesystem::path& file);

}  // namespace korvel
