#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "scene/frame.h"

namespace korvel {

// Entries of one view as the renderer draws them (all that a game draws, or a run of them), or
// records of one square's cover.
struct TableDraw {
    std::vector<ListingEntry> entries{};  // as placed on the screen, of class 64 when they close
                                          // their cells, 128 when they leave them open; or
    std::vector<CoverRun> records{};      // the cover's runs as placed, one a record
    const ListingView* view = nullptr;  // its block, or
    std::size_t merged_block = 0;       // the merged block's number when view is null, or the
                                        // cover's number for records
    bool mirrored = false;
    std::size_t first = 0;              // the first entry's (or record's) place in its block

    bool cover() const { return !records.empty(); }
};

// Draws of one square that the renderer takes together: a square's draws, or a run of one of
// them that nearer pieces may hide.
struct TablePiece {
    int along = 0;
    int across = 0;
    int face = main_face;             // the face its square must hold to draw it
    bool same_square = false;         // the square of the piece before
    std::vector<std::size_t> hiders{};  // nearer pieces (nearest-first numbers) each closing all its cells
    std::vector<TableDraw> draws{};
};

struct TableSet {
    const Listing* listing = nullptr;
    std::vector<TablePiece> pieces{};  // the nearest first
};

// The cells one square's cover clears, as the renderer keeps them: runs along rows, for a square
// drawn mirrored those of the view as written (a draw takes their mirror images), and the attribute
// they are cleared in when the set has attributes.
struct TableCover {
    std::vector<CoverRun> runs;
    std::optional<std::uint8_t> attribute;
};

// What the renderer's tables index, before any address is known.
struct FrameTablesPlan {
    std::vector<TableSet> sets;  // the straight set, then the diagonal one if the sources have it
    // The entries of each view a square draws, in its block: those a game draws, those nearer walls
    // may hide grouped by the hider (a square's draws never put two entries into one cell, so their
    // order does not change a frame), each of class 64 when it closes its cell in the square
    // (closes_under), else 128.
    std::map<const ListingView*, std::vector<ListingEntry>> view_blocks;
    // For each square whose draws put two entries into one cell, its entries merged into one a
    // cell: what drawing them in turn under the edge rule leaves there, as one entry of class 64
    // (it closes the cell) or 128 (ORed onto it).
    std::vector<std::vector<ListingEntry>> merged_blocks;
    std::vector<TableCover> covers;
};

// The squares of scene's frame_plan for each set, the nearest first, cut into pieces: each run of
// a draw's entries or records of at least least_hidden cells whose every cell one nearer piece
// closes (or one nearer wall square, by all its pieces) is a piece of its own, naming those pieces
// (the nearest few), which the renderer skips while one of them is drawn; the rest of a square's
// draws make the pieces drawn unless the square is a floor. Each view's block holds its entries
// with those nearer pieces hide grouped by the hider nearest its square, so that such runs are
// long. Under Cover::outline each square also draws the cells its cover clears.
FrameTablesPlan frame_tables_plan(const FrameSources& sources, Edges edges, Cover cover, std::size_t least_hidden);

}  // namespace korvel
