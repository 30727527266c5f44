#pragma once

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"

namespace korvel {

// The listings a maze's frames are drawn from: the straight set for the facings n, e, s and w,
// the diagonal set (if any) for the others; mirror_y completes a straight set that keeps only the
// screen's left half (see frame_plan).
struct FrameSources {
    const Listing* straight = nullptr;
    const Listing* diagonal = nullptr;
    bool mirror_y = false;
};

// The frame a game composes for the player standing there: a cleared screen, then the views of
// the wall squares in the plan's order, each entry drawn by the edge rule. A diagonal facing needs
// sources.diagonal.
SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint, Edges edges);

}  // namespace korvel
