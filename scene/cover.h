#pragma once

#include <span>
#include <vector>

#include "listing/view.h"

namespace korvel {

// What a wall square hides of the walls drawn before it. A listing holds only the cells with ink,
// so under entries a square hides only its entries' cells and farther walls show through the blank
// cells inside its outline (the inside of a large brick, most of a near wall). Under outline it
// hides every cell inside or on the convex hull of its drawn entries' cells: its visible faces have
// a convex outline, so the hull never reaches a cell wholly outside them. Its own entries are drawn
// as they are under both: a centre view also holds the side face of the block before it, inside
// its own front face, and that stays as the listing has it.
enum class Cover { entries, outline };

// The cells of one character row that a cover holds: first_column to last_column, both included.
struct CoverRun {
    int row = 0;
    int first_column = 0;
    int last_column = 0;
    friend bool operator==(const CoverRun&, const CoverRun&) = default;
};

// A set of cells that meets each row in at most one run, as a convex one does: the compact form a
// game's tables can keep, two columns a row.
struct CellCover {
    std::vector<CoverRun> runs;  // rows increasing; a row the set does not meet has no run

    bool contains(int row, int column) const;
    friend bool operator==(const CellCover&, const CellCover&) = default;
};

// A point of an integer grid: a cell's column and row, or a pixel's x and line.
struct LatticePoint {
    int x = 0;
    int y = 0;
    friend auto operator<=>(const LatticePoint&, const LatticePoint&) = default;
};

// The grid points inside or on the convex hull of the points, worked out exactly in integers, as
// runs of x along each y (a CoverRun's row and columns). A hull thinner than a step of the grid can
// pass between the points of a row: that row has no run. No points, no runs.
CellCover lattice_hull(std::vector<LatticePoint> points);

// The cells (column, row) inside or on the convex hull of the entries' cells.
CellCover convex_cover(std::span<const ListingEntry> entries);

}  // namespace korvel
