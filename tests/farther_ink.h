#pragma once

#include <functional>
#include <span>

#include "listing/spectrum_screen.h"
#include "scene/frame.h"

namespace korvel::fixture {

// How a measured frame draws each wall square's entries onto the screen.
using SquareDrawing = std::function<void(SpectrumScreen& screen, std::span<const ListingEntry> entries)>;

// draw_square with the cover the rule gives the entries: what compose_frame draws.
SquareDrawing composer_drawing(Edges edges, Cover cover);

// A frame composed square by square as compose_frame composes it, and how many of its cells show
// a farther wall's ink inside a nearer wall's outline:
// - A square's outline is the convex hull of the pixels its drawn entries set; a cell lies wholly
//   inside it when all 64 of its pixels lie inside or on that hull.
// - A cell shows farther ink when one of its pixels is set and the last square to set it was drawn
//   before the nearest square whose outline holds the cell wholly, and no square drawn after that
//   one has an entry in the cell: such a nearer entry is that wall's own edge, which under or
//   shows what lies behind it by design.
struct MeasuredFrame {
    SpectrumScreen screen{};
    int farther_ink_cells = 0;
};

MeasuredFrame measure_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint,
                            const SquareDrawing& drawing);

}  // namespace korvel::fixture
