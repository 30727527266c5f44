#include "zx/frame_tables.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <map>

#include "listing/z80_bytes.h"

namespace korvel {

namespace {

constexpr std::size_t header_size = 8;
constexpr std::size_t max_hiders = 3;           // nearer pieces a piece names as hiding it
constexpr std::size_t max_draws = 31;          // a piece's draws, counted in 5 bits
constexpr std::size_t least_hidden_run = 16;    // a shorter hidden run is not worth its bytes in the index
constexpr std::size_t screen_cells = 768;

using Cells = std::array<bool, screen_cells>;

int cell_of(const ListingEntry& entry) { return 32 * entry.row + entry.column; }

// The entries a game draws in the order the renderer keeps them: under or, those of class 64
// first (a square never draws two entries into one cell, so their order does not matter).
std::vector<ListingEntry> renderer_order(std::span<const ListingEntry> drawn, Edges edges)
{
    std::vector<ListingEntry> entries(drawn.begin(), drawn.end());
    std::ranges::stable_partition(entries, [&](const ListingEntry& entry) { return closes_cell(entry, edges); });
    return entries;
}

// An entry as the renderer's loops read it: the address of its cell's mask byte in the build's
// frame buffer (low byte first), its attribute if it has one, its eight bytes.
void append_renderer_entry(Z80Bytes& bytes, const ListingEntry& entry, const FrameBuild& build)
{
    bytes.byte(std::uint8_t((entry.row & 7) << 5 | entry.column));
    bytes.byte(std::uint8_t(build.buffer_address() / 256 + build.third_pages() * std::size_t(entry.row >> 3)));
    if (entry.attribute)
        bytes.byte(*entry.attribute);
    bytes.append(entry.data);
}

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

// Entries of one view as the renderer draws them: all that a game draws, or a run of them.
struct Draw {
    std::vector<ListingEntry> entries;  // as placed on the screen
    const ListingView* view = nullptr;  // its block, or
    std::size_t merged_block = 0;       // the merged block's number when view is null
    bool mirrored = false;
    std::size_t first = 0;              // the first entry's place in the block
    bool outline = false;               // under or: entries of class 128 and 192 (they come last)
};

// Draws of one square that the renderer takes together: a square's draws, or a run of one of
// them that nearer pieces may hide.
struct Piece {
    int along = 0;
    int across = 0;
    bool same_square = false;          // the square of the piece before
    std::vector<std::size_t> hiders;   // nearer pieces (nearest-first numbers) each closing all its cells
    std::vector<Draw> draws;
    Cells closed{};                    // the cells its entries close to farther entries
};

struct Set {
    const Listing* listing = nullptr;
    std::vector<Piece> pieces;  // the nearest first
};

// The square's draws cut into pieces: each run of at least least_hidden_run entries that one
// nearer piece closes every cell of becomes a piece of its own, naming up to max_hiders of
// those pieces (the nearest squares first); the rest of the entries make one piece, drawn unless
// the square is a floor.
std::vector<Piece> pieces_of(const Piece& square, const std::vector<Piece>& nearer)
{
    const auto distance = [&](std::size_t piece) {
        return std::abs(nearer[piece].along - square.along) + std::abs(nearer[piece].across - square.across);
    };
    Piece drawn{square.along, square.across, false, {}, {}, {}};
    std::vector<Piece> hidden;
    for (const Draw& draw : square.draws) {
        struct Run {
            std::size_t start = 0;
            std::size_t end = 0;
            std::vector<std::size_t> hiders;  // empty: always drawn
        };
        std::vector<Run> runs;
        for (std::size_t entry = 0; entry < draw.entries.size(); ++entry) {
            std::vector<std::size_t> closing;
            for (std::size_t i = 0; i < nearer.size(); ++i)
                if (nearer[i].closed[std::size_t(cell_of(draw.entries[entry]))])
                    closing.push_back(i);
            std::vector<std::size_t> still;
            if (!runs.empty())
                std::ranges::set_intersection(runs.back().hiders, closing, std::back_inserter(still));
            if (!still.empty())
                runs.back().hiders = std::move(still);
            else if (!closing.empty() || runs.empty() || !runs.back().hiders.empty())
                runs.push_back({entry, entry, std::move(closing)});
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
            Draw part{{from + std::ptrdiff_t(runs[r].start), from + std::ptrdiff_t(runs[end - 1].end)},
                      draw.view,
                      draw.merged_block,
                      draw.mirrored,
                      draw.first + runs[r].start,
                      draw.outline};
            if (hides) {
                std::vector<std::size_t> hiders = runs[r].hiders;
                std::ranges::stable_sort(hiders, {}, distance);
                hiders.resize(std::min(hiders.size(), max_hiders));
                hidden.push_back({square.along, square.across, true, std::move(hiders), {std::move(part)}, {}});
            } else {
                drawn.draws.push_back(std::move(part));
            }
            r = end;
        }
    }
    std::vector<Piece> pieces;
    for (std::size_t from = 0; from < drawn.draws.size(); from += max_draws) {
        const auto first = drawn.draws.begin() + std::ptrdiff_t(from);
        const auto end = drawn.draws.begin() + std::ptrdiff_t(std::min(from + max_draws, drawn.draws.size()));
        pieces.push_back({square.along, square.across, true, {}, {first, end}, {}});
    }
    for (Piece& piece : hidden)
        pieces.push_back(std::move(piece));
    if (!pieces.empty())
        pieces.front().same_square = false;
    return pieces;
}

Set planned_set(const Listing& listing, bool diagonal, bool mirror_y, Edges edges,
                std::vector<std::vector<ListingEntry>>& merged_blocks)
{
    Set set{&listing, {}};
    std::vector<PlannedSquare> plan =
        frame_plan({.straight = &listing, .diagonal = &listing, .mirror_y = mirror_y},
                   diagonal ? ViewSet::diagonal : ViewSet::straight);
    std::reverse(plan.begin(), plan.end());
    for (const PlannedSquare& planned : plan) {
        Piece square{planned.along, planned.across, false, {}, {}, {}};
        std::vector<ListingEntry> all;
        for (const FrameDraw& draw : planned.draws) {
            const std::vector<ListingEntry> entries = placed_entries(draw, listing.counts);
            all.insert(all.end(), entries.begin(), entries.end());
            Draw placed_draw{renderer_order(entries, edges), draw.view, 0, draw.mirrored, 0, false};
            if (!placed_draw.entries.empty())
                square.draws.push_back(std::move(placed_draw));
        }
        Cells seen{};
        const bool repeated = std::ranges::any_of(all, [&](const ListingEntry& entry) {
            return std::exchange(seen[std::size_t(cell_of(entry))], true);
        });
        if (repeated) {
            merged_blocks.push_back(merged(all, edges));
            const std::size_t block = merged_blocks.size() - 1;
            square.draws = {Draw{renderer_order(merged_blocks.back(), edges), nullptr, block, false, 0, false}};
        }
        // Under or, a draw's class 64 entries and its outline entries are run by different loops.
        std::vector<Draw> split;
        for (Draw& draw : square.draws) {
            const auto inner = std::size_t(
                std::ranges::count_if(draw.entries, [&](const ListingEntry& entry) { return closes_cell(entry, edges); }));
            Draw outline{{draw.entries.begin() + std::ptrdiff_t(inner), draw.entries.end()},
                         draw.view,
                         draw.merged_block,
                         draw.mirrored,
                         draw.first + inner,
                         true};
            draw.entries.resize(inner);
            for (Draw* part : {&draw, &outline})
                if (!part->entries.empty())
                    split.push_back(std::move(*part));
        }
        square.draws = std::move(split);
        for (Piece& piece : pieces_of(square, set.pieces)) {
            for (const Draw& draw : piece.draws)
                for (const ListingEntry& entry : draw.entries)
                    if (closes_cell(entry, edges))
                        piece.closed[std::size_t(cell_of(entry))] = true;
            set.pieces.push_back(std::move(piece));
        }
    }
    return set;
}

std::size_t piece_size(const Piece& piece) { return 4 + 2 * piece.hiders.size() + 4 * piece.draws.size(); }

std::size_t set_size(const Set& set)
{
    std::size_t size = 3;
    for (const Piece& piece : set.pieces)
        size += piece_size(piece);
    return size;
}

int map_row_shift(int width)
{
    int shift = 0;
    while ((8 << shift) < width)
        ++shift;
    return shift;
}

}  // namespace

FrameBuild frame_build(const FrameSources& sources, Edges edges)
{
    const bool attributes =
        sources.straight->has_attributes || (sources.diagonal != nullptr && sources.diagonal->has_attributes);
    return {edges == Edges::or_edges, attributes};
}

FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, std::uint16_t address)
{
    const FrameBuild build = frame_build(sources, edges);
    std::vector<std::vector<ListingEntry>> merged_blocks;
    std::vector<Set> sets{planned_set(*sources.straight, false, sources.mirror_y, edges, merged_blocks)};
    if (sources.diagonal != nullptr)
        sets.push_back(planned_set(*sources.diagonal, true, false, edges, merged_blocks));

    const int shift = map_row_shift(map.width);
    const std::size_t row_bytes = std::size_t(1) << shift;
    FrameTables tables;
    tables.map_size = row_bytes * std::size_t(map.height);
    std::vector<std::size_t> set_at;
    std::size_t at = address + header_size + tables.map_size;
    for (const Set& set : sets) {
        set_at.push_back(at);
        at += set_size(set);
    }
    tables.index_size = header_size + at - set_at.front();

    // The blocks: each listing's views in listing order, then the merged entries.
    std::map<const ListingView*, std::size_t> first_entry;
    std::vector<const Listing*> listings{sources.straight};
    if (sources.diagonal != nullptr)
        listings.push_back(sources.diagonal);
    std::vector<std::size_t> merged_at;
    const std::size_t blocks_at = at;
    for (const Listing* listing : listings)
        for (const ListingView& view : listing->views) {
            first_entry[&view] = at + std::size_t(listing->counts);
            at += std::size_t(assembled_size(view, listing->counts));
        }
    for (const std::vector<ListingEntry>& block : merged_blocks) {
        merged_at.push_back(at + std::size_t(CountWidth::word));
        at += std::size_t(assembled_size(ListingView{"", block, 0}, CountWidth::word));
    }
    tables.listings_size = at - blocks_at;

    Z80Bytes bytes;
    bytes.byte(std::uint8_t(map.width));
    bytes.byte(std::uint8_t(map.height));
    bytes.byte(sources.diagonal != nullptr ? 1 : 0);
    bytes.byte(std::uint8_t(shift));
    bytes.word(std::uint16_t(set_at.front()));
    bytes.word(std::uint16_t(sets.size() > 1 ? set_at[1] : 0));
    for (int y = 0; y < map.height; ++y)
        for (std::size_t byte = 0; byte < row_bytes; ++byte) {
            std::uint8_t bits = 0;
            for (int bit = 0; bit < 8; ++bit) {
                const int x = int(8 * byte) + bit;
                if (x < map.width && map.wall({x, y}))
                    bits |= std::uint8_t(0x80 >> bit);
            }
            bytes.byte(bits);
        }
    for (std::size_t s = 0; s < sets.size(); ++s) {
        const Set& set = sets[s];
        std::vector<std::size_t> closed_byte;  // each piece's
        std::size_t piece_at = set_at[s] + 3;
        for (const Piece& piece : set.pieces) {
            closed_byte.push_back(piece_at + 2);
            piece_at += piece_size(piece);
        }
        const std::size_t entry_size = set.listing->has_attributes ? 11 : 10;
        bytes.byte(set.listing->has_attributes ? 1 : 0);
        bytes.word(std::uint16_t(set.pieces.size()));
        for (const Piece& piece : set.pieces) {
            bytes.byte(std::uint8_t(std::int8_t(piece.along)));
            bytes.byte(std::uint8_t(std::int8_t(piece.across)));
            bytes.byte(0);
            bytes.byte(std::uint8_t(piece.draws.size() | piece.hiders.size() << 5 | (piece.same_square ? 0x80 : 0)));
            for (const std::size_t hider : piece.hiders)
                bytes.word(std::uint16_t(closed_byte[hider]));
            for (const Draw& draw : piece.draws) {
                const std::size_t block =
                    draw.view != nullptr ? first_entry.at(draw.view) : merged_at[draw.merged_block];
                // How many in 14 bits: a draw of more entries could not fit in the memory.
                const std::size_t count = draw.entries.size();
                bytes.byte(std::uint8_t((draw.mirrored ? 1 : 0) | (draw.outline ? 2 : 0) | (count >> 8) << 2));
                bytes.word(std::uint16_t(block + draw.first * entry_size));
                bytes.byte(std::uint8_t(count));
            }
        }
    }
    // Each block with its count as written and its entries as the loops read them: those a game
    // draws in the renderer's order, then the rest.
    const auto append_block = [&](std::int64_t count, CountWidth counts, std::span<const ListingEntry> drawn,
                                  std::span<const ListingEntry> rest) {
        append_count(bytes, count, counts);
        for (const ListingEntry& entry : renderer_order(drawn, edges))
            append_renderer_entry(bytes, entry, build);
        for (const ListingEntry& entry : rest)
            append_renderer_entry(bytes, entry, build);
    };
    for (const Listing* listing : listings)
        for (const ListingView& view : listing->views) {
            const std::span<const ListingEntry> drawn = view.drawn(listing->counts);
            append_block(view.count(), listing->counts, drawn, std::span(view.entries).subspan(drawn.size()));
        }
    for (const std::vector<ListingEntry>& block : merged_blocks)
        append_block(std::int64_t(block.size()), CountWidth::word, block, {});
    tables.bytes = bytes.take();
    return tables;
}

}  // namespace korvel
