#pragma once

#include <vector>

#include "listing/listing.h"
#include "listing/view_name.h"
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

// The listings of a wall face other than the main one: its number in the map (2 for "A" to 27 for
// "Z"), its straight set and its diagonal set, if any.
struct FaceListings {
    int face = 0;
    const Listing* straight = nullptr;
    const Listing* diagonal = nullptr;
};

// The listings a maze's frames are drawn from: the straight set for the facings n, e, s and w,
// the diagonal set (if any) for the others; mirror_y completes a straight set that keeps only the
// screen's left half (see frame_plan). The first two are the main face's ("#" in a map); the
// other faces' sets, if any, show the same squares of the grid, and mirror_y completes their
// straight sets too.
struct FrameSources {
    const Listing* straight = nullptr;
    const Listing* diagonal = nullptr;
    bool mirror_y = false;
    std::vector<FaceListings> other_faces{};  // each face once

    // The listing of that set of the face; std::invalid_argument when there is none.
    const Listing& listing(ViewSet set, int face = main_face) const;
};

// A square of the grid a listing's views show. Its map square is P + along·U + across·V where,
// for the straight set, U = F and V = F turned 90° clockwise; for the diagonal set, U = F turned
// 45° clockwise (A) and V = F turned 45° counter-clockwise (B).
struct GridSquare {
    int along = 0;
    int across = 0;
};

// One square of the grid, in drawing order, with the draws of one listing's views there.
struct PlannedSquare : GridSquare {
    std::vector<FrameDraw> draws;
};

// The squares whose views the sources' listing of that set holds, in the order a game draws them
// (the farthest first), each with its draws; mirror_y completes a straight set from its L and F views.
std::vector<PlannedSquare> frame_plan(const FrameSources& sources, ViewSet set);

// One square of the grid, in drawing order, with the draws of each wall face's views there:
// face_draws[f] are face f's, as frame_plan plans them; none for the floor (0), for a face beyond
// the vector's end, or where the face's views draw nothing.
struct FacedSquare : GridSquare {
    std::vector<std::vector<FrameDraw>> face_draws;
};

// The squares that the views of that set show for any face of the sources, the main one and the
// others, in the order a game draws them; a map square holds one face, so each square is drawn
// with that face's draws alone.
std::vector<FacedSquare> faced_frame_plan(const FrameSources& sources, ViewSet set);

// The map square a square of the grid stands for, seen from the standpoint (a diagonal facing for
// a plan of the diagonal set).
MapSquare planned_square(Standpoint standpoint, const GridSquare& square);

}  // namespace korvel
