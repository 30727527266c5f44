#pragma once

#include <filesystem>

#include "scene/frame.h"
#include "scene/maze_inputs.h"

namespace korvel {

// Composes the frame the player sees from the ground's standpoint, each view drawn by the
// rules, and saves it as a 256 × 192 PNG, as render saves a view.
void save_scene_frame(const FrameSources& sources, const MazeGround& ground, FrameRules rules,
                      const std::filesystem::path& frame);

}  // namespace korvel
