#pragma once

#include <span>
#include <vector>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/cover.h"
#include "scene/frame_plan.h"
#include "scene/maze_map.h"

namespace korvel {

// How a game lays the views on its frame: the edge rule of each entry and what a wall hides.
struct FrameRules {
    Edges edges = Edges::replace;
    Cover cover = Cover::outline;
};

// The frame a game composes for the player standing there: a cleared screen, then the views of
// the wall squares in the plan's order, each square drawn with its own face's views by
// draw_square with the cover the rule gives it. A diagonal facing needs the diagonal set of every
// face, and every face of the map its sources.
SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint, Edges edges,
                             Cover cover = Cover::entries);

// What a planned square's draws put on the screen, in the order a game draws them: every draw's
// placed entries in turn. A centre view mirrored is one square: the view and its mirror image.
std::vector<ListingEntry> square_entries(std::span<const FrameDraw> draws, CountWidth counts);

// The cells the square hides beyond its entries' own: none under Cover::entries, the convex hull
// of its entries' cells under Cover::outline.
CellCover square_cover(std::span<const ListingEntry> entries, Cover cover);

// Whether a square's entry hides what lies below it in its cell: as closes_cell says, and under
// or_edges also an outline entry whose neighbouring cells on the screen all lie in the square's cover.
bool closes_under(const ListingEntry& entry, const CellCover& cover, Edges edges);

// Draws one square: clear_cover, then each entry by the edge rule, closing its cell where
// closes_under says. An empty cover draws the entries alone.
void draw_square(SpectrumScreen& screen, std::span<const ListingEntry> entries, const CellCover& cover, Edges edges);

// The cells of the cover that none of the entries draws, as runs along each row (several where
// entries lie between them), rows increasing, columns increasing.
std::vector<CoverRun> cleared_runs(std::span<const ListingEntry> entries, const CellCover& cover);

// Clears the cleared_runs as a cleared screen has them: bitmap bytes 0, and the first entry's
// attribute where the entries have one.
void clear_cover(SpectrumScreen& screen, std::span<const ListingEntry> entries, const CellCover& cover);

}  // namespace korvel
