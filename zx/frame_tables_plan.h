#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "scene/frame.h"

namespace korvel {

// Entries of one view as the renderer draws them: all that a game draws, or a run of them.
struct TableDraw {
    std::vector<ListingEntry> entries;  // as placed on the screen
    const ListingView* view = nullptr;  // its block, or
    std::size_t merged_block = 0;       // the merged block's number when view is null
    bool mirrored = false;
    std::size_t first = 0;              // the first entry's place in the block
    bool outline = false;               // under or: entries of class 128 and 192 (they come last)
};

// Draws of one square that the renderer takes together: a square's draws, or a run of one of
// them that nearer pieces may hide.
struct TablePiece {
    int along = 0;
    int across = 0;
    bool same_square = false;         // the square of the piece before
    std::vector<std::size_t> hiders{};  // nearer pieces (nearest-first numbers) each closing all its cells
    std::vector<TableDraw> draws{};
};

struct TableSet {
    const Listing* listing = nullptr;
    std::vector<TablePiece> pieces{};  // the nearest first
};

// What the renderer's tables index, before any address is known.
struct FrameTablesPlan {
    std::vector<TableSet> sets;  // the straight set, then the diagonal one if the sources have it
    // For each square whose draws put two entries into one cell, its entries merged into one a
    // cell: what drawing them in turn under the edge rule leaves there, as one entry of class 64
    // (it replaces what lies below) or 128 (ORed onto it).
    std::vector<std::vector<ListingEntry>> merged_blocks;
};

// The squares of scene's frame_plan for each set, the nearest first, cut into pieces: each run of
// a draw's entries long enough to be worth its bytes whose every cell one nearer piece closes is
// a piece of its own, naming those pieces (the nearest few); the rest of a square's draws make
// the pieces drawn unless the square is a floor.
FrameTablesPlan frame_tables_plan(const FrameSources& sources, Edges edges);

// The entries a game draws in the order the renderer keeps them: under or, those of class 64
// first (a square never draws two entries into one cell, so their order does not matter).
std::vector<ListingEntry> renderer_order(std::span<const ListingEntry> drawn, Edges edges);

}  // namespace korvel
