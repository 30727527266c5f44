#include "zx/frame_tables.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>

#include "listing/spectrum_screen.h"
#include "listing/z80_bytes.h"

namespace korvel {

namespace {

constexpr std::uint8_t inner_class = 64;
constexpr std::size_t header_size = 9;
constexpr std::size_t max_nearer_walls = 3;  // nearer squares a draw may name as hiding it
constexpr std::size_t screen_cells = 768;

using Cells = std::array<bool, screen_cells>;

int cell_of(const ListingEntry& entry) { return 32 * entry.row + entry.column; }

// The entries a draw puts on the screen, where it puts them.
std::vector<ListingEntry> placed(const FrameDraw& draw, CountWidth counts)
{
    const std::span<const ListingEntry> drawn = draw.view->drawn(counts);
    if (!draw.mirrored)
        return {drawn.begin(), drawn.end()};
    std::vector<ListingEntry> completed = mirror_completed(drawn, Mirror::y);
    completed.erase(completed.begin(), completed.begin() + std::ptrdiff_t(drawn.size()));
    return completed;
}

// One entry a cell for a square whose draws put several into one cell: what drawing them in turn
// leaves there, as one entry of class 64 (it replaces what lies below) or 128 (ORed onto it).
std::vector<ListingEntry> merged(const std::vector<ListingEntry>& entries, Edges edges)
{
    std::vector<ListingEntry> cells;
    std::map<int, std::size_t> at;
    for (const ListingEntry& entry : entries) {
        const bool replaces = edges == Edges::replace || entry.entry_class == inner_class;
        const auto [place, fresh] = at.try_emplace(cell_of(entry), cells.size());
        if (fresh) {
            cells.push_back(entry);
            cells.back().entry_class = replaces ? inner_class : 128;
            continue;
        }
        ListingEntry& cell = cells[place->second];
        for (std::size_t line = 0; line < 8; ++line)
            cell.data[line] = replaces ? entry.data[line] : std::uint8_t(cell.data[line] | entry.data[line]);
        if (replaces)
            cell.entry_class = inner_class;
        cell.attribute = entry.attribute;
    }
    return cells;
}

struct Draw {
    std::vector<ListingEntry> entries;           // as placed on the screen
    const ListingView* view = nullptr;           // its block, or
    std::size_t merged_block = 0;                // the merged block's number when view is null
    bool mirrored = false;
    std::vector<std::size_t> nearer_walls;       // squares (nearest-first numbers) that hide it
};

struct Square {
    int along = 0;
    int across = 0;
    std::vector<Draw> draws;
    Cells closed{};  // the cells its draws leave closed to farther entries
};

struct Set {
    const Listing* listing = nullptr;
    std::vector<Square> squares;  // the nearest first
};

// Up to max_nearer_walls of the nearer squares whose closed cells together hold every cell of the
// draw, picked greedily; none when they cannot.
std::vector<std::size_t> hiding_squares(const Draw& draw, const std::vector<Square>& nearer)
{
    std::vector<int> open;
    for (const ListingEntry& entry : draw.entries)
        open.push_back(cell_of(entry));
    std::vector<std::size_t> chosen;
    while (!open.empty() && chosen.size() < max_nearer_walls) {
        std::size_t best = nearer.size();
        std::size_t best_count = 0;
        for (std::size_t i = 0; i < nearer.size(); ++i) {
            const auto count = std::size_t(std::ranges::count_if(open, [&](int cell) { return nearer[i].closed[std::size_t(cell)]; }));
            if (count > best_count) {
                best = i;
                best_count = count;
            }
        }
        if (best == nearer.size())
            return {};
        chosen.push_back(best);
        std::erase_if(open, [&](int cell) { return nearer[best].closed[std::size_t(cell)]; });
    }
    return open.empty() ? chosen : std::vector<std::size_t>{};
}

Set planned_set(const Listing& listing, bool diagonal, bool mirror_y, Edges edges,
                std::vector<std::vector<ListingEntry>>& merged_blocks)
{
    Set set{&listing, {}};
    std::vector<PlannedSquare> plan = frame_plan(listing, diagonal, mirror_y);
    std::reverse(plan.begin(), plan.end());
    for (const PlannedSquare& planned : plan) {
        Square square{planned.along, planned.across, {}, {}};
        std::vector<ListingEntry> all;
        for (const FrameDraw& draw : planned.draws) {
            Draw placed_draw{placed(draw, listing.counts), draw.view, 0, draw.mirrored, {}};
            all.insert(all.end(), placed_draw.entries.begin(), placed_draw.entries.end());
            if (!placed_draw.entries.empty())
                square.draws.push_back(std::move(placed_draw));
        }
        Cells seen{};
        const bool repeated = std::ranges::any_of(all, [&](const ListingEntry& entry) {
            return std::exchange(seen[std::size_t(cell_of(entry))], true);
        });
        if (repeated) {
            merged_blocks.push_back(merged(all, edges));
            square.draws = {Draw{merged_blocks.back(), nullptr, merged_blocks.size() - 1, false, {}}};
        }
        for (Draw& draw : square.draws) {
            draw.nearer_walls = hiding_squares(draw, set.squares);
            for (const ListingEntry& entry : draw.entries)
                if (edges == Edges::replace || entry.entry_class == inner_class)
                    square.closed[std::size_t(cell_of(entry))] = true;
        }
        set.squares.push_back(std::move(square));
    }
    if (set.squares.size() > 255)
        throw std::length_error("frame_tables: more than 255 squares in a set");
    return set;
}

std::size_t set_size(const Set& set)
{
    std::size_t size = 2;
    for (const Square& square : set.squares) {
        size += 4;
        for (const Draw& draw : square.draws)
            size += 6 + 2 * draw.nearer_walls.size();
    }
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

FrameTables frame_tables(const FrameSources& sources, const MazeMap& map, Edges edges, std::uint16_t address)
{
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
    bytes.byte(edges == Edges::or_edges ? 1 : 0);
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
        std::vector<std::size_t> wall_byte;  // each square's wall byte
        std::size_t square_at = set_at[s] + 2;
        for (const Square& square : set.squares) {
            wall_byte.push_back(square_at + 2);
            square_at += 4;
            for (const Draw& draw : square.draws)
                square_at += 6 + 2 * draw.nearer_walls.size();
        }
        bytes.byte(set.listing->has_attributes ? 1 : 0);
        bytes.byte(std::uint8_t(set.squares.size()));
        for (const Square& square : set.squares) {
            bytes.byte(std::uint8_t(std::int8_t(square.along)));
            bytes.byte(std::uint8_t(std::int8_t(square.across)));
            bytes.byte(0);
            bytes.byte(std::uint8_t(square.draws.size()));
            for (const Draw& draw : square.draws) {
                bytes.byte(draw.mirrored ? 1 : 0);
                bytes.byte(std::uint8_t(draw.nearer_walls.size()));
                for (const std::size_t nearer : draw.nearer_walls)
                    bytes.word(std::uint16_t(wall_byte[nearer]));
                bytes.word(std::uint16_t(draw.view != nullptr ? first_entry.at(draw.view) : merged_at[draw.merged_block]));
                bytes.word(std::uint16_t(draw.entries.size()));
            }
        }
    }
    for (const Listing* listing : listings)
        for (const ListingView& view : listing->views)
            append_assembled(bytes, view, listing->counts);
    for (const std::vector<ListingEntry>& block : merged_blocks)
        append_assembled(bytes, ListingView{"", block, 0}, CountWidth::word);
    tables.bytes = bytes.take();
    return tables;
}

}  // namespace korvel
