#include "zx/frame_tables_plan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>
#include <utility>

#include "zx/frame_tables_layout.h"

namespace korvel {

namespace layout = frame_tables_layout;

namespace {

constexpr std::size_t least_hidden_run = 16;  // a shorter hidden run is not worth its bytes in the index
constexpr std::size_t screen_cells = 768;

using Cells = std::array<bool, screen_cells>;

int cell_of(const ListingEntry& entry) { return 32 * entry.row + entry.column; }

// One entry a cell for a square whose draws put several into one cell: what drawing them in turn
// leaves there, as one entry of class 64 (it replaces what lies below) or 128 (ORed onto it).
std::vector<ListingEntry> merged(const std::vector<ListingEntry>& entries, Edges edges)
{
    std::vector<ListingEntry> cells;
    std::map<int, std::size_t> at;
    for (const ListingEntry& entry : entries) {
        const bool replaces = closes_cell(entry, edges);
        const auto [place, fresh] = at.try_emplace(cell_of(entry), cells.size());
        if (fresh) {
            cells.push_back(entry);
            cells.back().entry_class = replaces ? inner_cell : outline_cell;
            continue;
        }
        ListingEntry& cell = cells[place->second];
        for (std::size_t line = 0; line < 8; ++line)
            cell.data[line] = replaces ? entry.data[line] : std::uint8_t(cell.data[line] | entry.data[line]);
        if (replaces)
            cell.entry_class = inner_cell;
        cell.attribute = entry.attribute;
    }
    return cells;
}

// The pieces of a set planned so far, the nearest first, each with the cells its entries close to
// farther entries.
struct NearerPieces {
    std::vector<TablePiece> pieces;
    std::vector<Cells> closed;
};

// The square's draws cut into pieces: each run of at least least_hidden_run entries that one
// nearer piece closes every cell of becomes a piece of its own, naming up to piece_max_hiders of
// those pieces (the nearest squares first); the rest of the entries make pieces of at most
// piece_max_draws draws, drawn unless the square is a floor.
std::vector<TablePiece> pieces_of(const TablePiece& square, const NearerPieces& nearer)
{
    const auto distance = [&](std::size_t piece) {
        return std::abs(nearer.pieces[piece].along - square.along) +
               std::abs(nearer.pieces[piece].across - square.across);
    };
    std::vector<TableDraw> drawn;
    std::vector<TablePiece> hidden;
    for (const TableDraw& draw : square.draws) {
        struct Run {
            std::size_t start = 0;
            std::size_t end = 0;
            std::vector<std::size_t> hiders;  // empty: always drawn
        };
        std::vector<Run> runs;
        for (std::size_t entry = 0; entry < draw.entries.size(); ++entry) {
            std::vector<std::size_t> closing;
            for (std::size_t i = 0; i < nearer.closed.size(); ++i)
                if (nearer.closed[i][std::size_t(cell_of(draw.entries[entry]))])
                    closing.push_back(i);
            std::vector<std::size_t> still;
            if (!runs.empty())
                std::ranges::set_intersection(runs.back().hiders, closing, std::back_inserter(still));
            if (!still.empty())
                runs.back().hiders = std::move(still);
            else if (!closing.empty() || runs.empty() || !runs.back().hiders.empty())
                runs.push_back({.start = entry, .end = entry, .hiders = std::move(closing)});
            runs.back().end = entry + 1;
        }
        for (Run& run : runs)
            if (run.end - run.start < least_hidden_run)
                run.hiders.clear();
        for (std::size_t r = 0; r < runs.size();) {
            const bool hides = !runs[r].hiders.empty();
            std::size_t end = r + 1;
            while (!hides && end < runs.size() && runs[end].hiders.empty())
                ++end;  // drawn runs side by side are one
            const auto from = draw.entries.begin();
            TableDraw part{.entries = {from + std::ptrdiff_t(runs[r].start), from + std::ptrdiff_t(runs[end - 1].end)},
                           .view = draw.view,
                           .merged_block = draw.merged_block,
                           .mirrored = draw.mirrored,
                           .first = draw.first + runs[r].start,
                           .outline = draw.outline};
            if (hides) {
                std::vector<std::size_t> hiders = runs[r].hiders;
                std::ranges::stable_sort(hiders, {}, distance);
                hiders.resize(std::min(hiders.size(), layout::piece_max_hiders));
                hidden.push_back({.along = square.along,
                                  .across = square.across,
                                  .same_square = true,
                                  .hiders = std::move(hiders),
                                  .draws = {std::move(part)}});
            } else {
                drawn.push_back(std::move(part));
            }
            r = end;
        }
    }
    std::vector<TablePiece> pieces;
    for (std::size_t from = 0; from < drawn.size(); from += layout::piece_max_draws) {
        const auto first = drawn.begin() + std::ptrdiff_t(from);
        const auto end = drawn.begin() + std::ptrdiff_t(std::min(from + layout::piece_max_draws, drawn.size()));
        pieces.push_back({.along = square.along, .across = square.across, .same_square = true, .draws = {first, end}});
    }
    for (TablePiece& piece : hidden)
        pieces.push_back(std::move(piece));
    if (!pieces.empty())
        pieces.front().same_square = false;
    return pieces;
}

// A set's plan and the merged blocks it adds, numbered from merged_before on.
struct PlannedSet {
    TableSet set;
    std::vector<std::vector<ListingEntry>> merged_blocks{};
};

PlannedSet planned_set(const FrameSources& sources, ViewSet view_set, Edges edges, std::size_t merged_before)
{
    const Listing& listing = sources.listing(view_set);
    PlannedSet result{.set = {.listing = &listing}};
    NearerPieces nearer;
    std::vector<PlannedSquare> plan = frame_plan(sources, view_set);
    std::reverse(plan.begin(), plan.end());
    for (const PlannedSquare& planned : plan) {
        TablePiece square{.along = planned.along, .across = planned.across};
        std::vector<ListingEntry> all;
        for (const FrameDraw& draw : planned.draws) {
            const std::vector<ListingEntry> entries = placed_entries(draw, listing.counts);
            all.insert(all.end(), entries.begin(), entries.end());
            TableDraw placed_draw{
                .entries = renderer_order(entries, edges), .view = draw.view, .mirrored = draw.mirrored};
            if (!placed_draw.entries.empty())
                square.draws.push_back(std::move(placed_draw));
        }
        Cells seen{};
        const bool repeated = std::ranges::any_of(all, [&](const ListingEntry& entry) {
            return std::exchange(seen[std::size_t(cell_of(entry))], true);
        });
        if (repeated) {
            std::vector<std::vector<ListingEntry>>& blocks = result.merged_blocks;
            blocks.push_back(merged(all, edges));
            square.draws = {TableDraw{.entries = renderer_order(blocks.back(), edges),
                                      .merged_block = merged_before + blocks.size() - 1}};
        }
        // Under or, a draw's class 64 entries and its outline entries are run by different loops.
        std::vector<TableDraw> split;
        for (TableDraw& draw : square.draws) {
            const auto inner = std::size_t(std::ranges::count_if(
                draw.entries, [&](const ListingEntry& entry) { return closes_cell(entry, edges); }));
            TableDraw outline{.entries = {draw.entries.begin() + std::ptrdiff_t(inner), draw.entries.end()},
                              .view = draw.view,
                              .merged_block = draw.merged_block,
                              .mirrored = draw.mirrored,
                              .first = draw.first + inner,
                              .outline = true};
            draw.entries.resize(inner);
            for (TableDraw* part : {&draw, &outline})
                if (!part->entries.empty())
                    split.push_back(std::move(*part));
        }
        square.draws = std::move(split);
        for (TablePiece& piece : pieces_of(square, nearer)) {
            Cells& closed = nearer.closed.emplace_back();
            for (const TableDraw& draw : piece.draws)
                for (const ListingEntry& entry : draw.entries)
                    if (closes_cell(entry, edges))
                        closed[std::size_t(cell_of(entry))] = true;
            nearer.pieces.push_back(std::move(piece));
        }
    }
    result.set.pieces = std::move(nearer.pieces);
    return result;
}

}  // namespace

std::vector<ListingEntry> renderer_order(std::span<const ListingEntry> drawn, Edges edges)
{
    std::vector<ListingEntry> entries(drawn.begin(), drawn.end());
    std::ranges::stable_partition(entries, [&](const ListingEntry& entry) { return closes_cell(entry, edges); });
    return entries;
}

FrameTablesPlan frame_tables_plan(const FrameSources& sources, Edges edges)
{
    FrameTablesPlan plan;
    std::vector<ViewSet> view_sets{ViewSet::straight};
    if (sources.diagonal != nullptr)
        view_sets.push_back(ViewSet::diagonal);
    for (const ViewSet view_set : view_sets) {
        PlannedSet planned = planned_set(sources, view_set, edges, plan.merged_blocks.size());
        plan.sets.push_back(std::move(planned.set));
        std::ranges::move(planned.merged_blocks, std::back_inserter(plan.merged_blocks));
    }
    return plan;
}

}  // namespace korvel
