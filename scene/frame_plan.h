#pragma once

#include <vector>

#include "listing/listing.h"
#include "scene/facing.h"
#include "scene/maze_map.h"

namespace korvel {

// How a view's entries meet what is already on the screen. replace: each entry's eight bytes
// replace its cell. or_edges: the entries on a view's outline (class 128 and 192, which lack a
// neighbour on some side) are ORed into their cells, so that a farther wall shows through the
// partly covered cells at a nearer wall's edges; class 64 replaces. An entry's attribute, where
// the listing has one, replaces the cell's attribute under both rules.
enum class Edges { replace, or_edges };

// Whether the entry hides what lies below it in its cell: every entry under replace, one of class
// 64 (inner_cell) under or.
bool closes_cell(const ListingEntry& entry, Edges edges);

// One view drawn for a square: the entries it draws (ListingView::drawn with the listing's
// counts) as written, or only their mirror images across the screen's middle column.
struct FrameDraw {
    const ListingView* view = nullptr;
    bool mirrored = false;
};

// The entries the draw puts on the screen, where it puts them, in the order a game draws them.
std::vector<ListingEntry> placed_entries(const FrameDraw& draw, CountWidth counts);

// One square of the grid a listing's views show, in drawing order. Its map square is
// P + along·U + across·V where, for the straight set, U = F and V = F turned 90° clockwise; for
// the diagonal set, U = F turned 45° clockwise (A) and V = F turned 45° counter-clockwise (B).
struct PlannedSquare {
    int along = 0;
    int across = 0;
    std::vector<FrameDraw> draws;
};

// The squares of one listing in drawing order: the farthest level (or row) first, and in each the
// positions j = −K … −1, then +K … +1, then 0. The straight set's views are named "S90…", the
// diagonal set's "S45…"; a view of level n, position j shows along n − 1, across j in the straight
// set, and in the diagonal one, with m = 2j in odd rows and 2j + 1 in even rows, along (n − 1 + m) / 2,
// across (n − 1 − m) / 2. Left out: the player's own square (level or row 1, position 0), views of
// any other name, and squares whose views draw no entry. mirror_y completes a straight listing that
// keeps only the left half of the screen: an L view is drawn as written, an R square shows the
// mirror image of the L view of the same level and position (the listing's own R views are not
// used), and an F view is drawn as written and then mirrored. The diagonal set is always drawn as
// written.
std::vector<PlannedSquare> frame_plan(const Listing& listing, bool diagonal_set, bool mirror_y);

// The map square a planned square stands for, seen from the standpoint (a diagonal facing for a
// plan of the diagonal set).
MapSquare planned_square(Standpoint standpoint, const PlannedSquare& square);

}  // namespace korvel
