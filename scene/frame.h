#pragma once

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"

namespace korvel {

// The frame a game composes for the player standing there: a cleared screen, then the views of
// the wall squares in the plan's order, each entry drawn by the edge rule. A diagonal facing needs
// sources.diagonal.
SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint, Edges edges);

}  // namespace korvel
