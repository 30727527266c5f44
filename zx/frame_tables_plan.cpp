#include "zx/frame_tables_plan.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <numeric>
#include <span>
#include <utility>

#include "zx/frame_tables_layout.h"

namespace korvel {

namespace layout = frame_tables_layout;

namespace {

constexpr std::size_t screen_cells = 768;

using Cells = std::array<bool, screen_cells>;

int cell_of(const ListingEntry& entry) { return 32 * entry.row + entry.column; }

// Whether a square's entry closes its cell: what closes_under says under the square's cover.
using Closes = std::function<bool(const ListingEntry&)>;

// One entry a cell for a square whose draws put several into one cell: what drawing them in turn
// leaves there, as one entry of class 64 (it closes the cell) or 128 (ORed onto it).
std::vector<ListingEntry> merged(const std::vector<ListingEntry>& entries, const Closes& closes)
{
    std::vector<ListingEntry> cells;
    std::map<int, std::size_t> at;
    for (const ListingEntry& entry : entries) {
        const bool replaces = closes(entry);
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

// The entries with their class saying what the renderer does with them: 64 (inner_cell) for one
// that closes its cell, 128 (outline_cell) for one that leaves it open.
std::vector<ListingEntry> marked(std::vector<ListingEntry> entries, const std::vector<bool>& closing)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        entries[i].entry_class = closing[i] ? inner_cell : outline_cell;
    return entries;
}

// The records that clear the cells of the cover no entry of the square draws, drawn after the
// square's entries that close their cells: along each row of the cover, the stretches between the
// entries that leave their cells open (under or), each from its first cleared cell to its last. A
// record may pass over cells the square's closing entries drew, which are closed by then: one
// record a row where the cleared cells lie between bricks, rather than one for each gap.
std::vector<CoverRun> cover_records(std::span<const ListingEntry> entries, const CellCover& cover, const Closes& closes)
{
    enum class Cell { cleared, closed, open };
    std::array<Cell, screen_cells> cells{};
    for (const ListingEntry& entry : entries)
        cells[std::size_t(cell_of(entry))] = closes(entry) ? Cell::closed : Cell::open;
    std::vector<CoverRun> records;
    for (const CoverRun& run : cover.runs) {
        std::optional<CoverRun> record;
        for (int column = run.first_column; column <= run.last_column; ++column) {
            const Cell cell = cells[std::size_t(32 * run.row + column)];
            if (cell == Cell::open && record) {
                records.push_back(*record);
                record.reset();
            } else if (cell == Cell::cleared) {
                if (!record)
                    record = CoverRun{run.row, column, column};
                record->last_column = column;
            }
        }
        if (record)
            records.push_back(*record);
    }
    return records;
}

CoverRun mirrored_run(const CoverRun& run) { return {run.row, 31 - run.last_column, 31 - run.first_column}; }

// The screen cells of a draw's entry or record.
std::vector<int> element_cells(const TableDraw& draw, std::size_t element)
{
    if (!draw.cover())
        return {cell_of(draw.entries[element])};
    const CoverRun& run = draw.records[element];
    std::vector<int> cells;
    for (int column = run.first_column; column <= run.last_column; ++column)
        cells.push_back(32 * run.row + column);
    return cells;
}

std::size_t element_count(const TableDraw& draw) { return draw.cover() ? draw.records.size() : draw.entries.size(); }

// The draw's entries or records from start to end.
TableDraw part_of(const TableDraw& draw, std::size_t start, std::size_t end)
{
    TableDraw part = draw;
    if (draw.cover())
        part.records = {draw.records.begin() + std::ptrdiff_t(start), draw.records.begin() + std::ptrdiff_t(end)};
    else
        part.entries = {draw.entries.begin() + std::ptrdiff_t(start), draw.entries.begin() + std::ptrdiff_t(end)};
    part.first = draw.first + start;
    return part;
}

// The pieces of a set planned so far, the nearest first, each with the cells that are closed to
// farther entries whenever its closed byte is 0FFh: those its draws close, or, for a square's first
// piece when nothing hides it, those of every piece of the square. That byte is 0FFh then only when
// the square is a wall, and every piece of a wall closes its cells or is hidden by nearer ones that
// close them: the side and the front of a wall together hide what lies behind their edge, which
// neither piece hides alone.
struct NearerPieces {
    std::vector<TablePiece> pieces;
    std::vector<Cells> hiding;
};

// The square's draws cut into pieces: each run of entries or records of at least least_hidden
// cells that one nearer piece closes every cell of becomes a piece of its own, naming up to
// piece_max_hiders of those pieces (the nearest squares first); the rest make pieces of at most
// piece_max_draws draws, drawn unless the square is a floor.
std::vector<TablePiece> pieces_of(const TablePiece& square, const NearerPieces& nearer, std::size_t least_hidden)
{
    const auto distance = [&](std::size_t piece) {
        return std::abs(nearer.pieces[piece].along - square.along) +
               std::abs(nearer.pieces[piece].across - square.across);
    };
    // A cover's records may pass over cells the square's closing entries draw, so they come after
    // every piece of its entries, those that nearer pieces may hide too.
    std::vector<TableDraw> drawn;
    std::vector<TablePiece> hidden;
    std::vector<TableDraw> drawn_records;
    std::vector<TablePiece> hidden_records;
    for (const TableDraw& draw : square.draws) {
        std::vector<TableDraw>& drawn_parts = draw.cover() ? drawn_records : drawn;
        std::vector<TablePiece>& hidden_parts = draw.cover() ? hidden_records : hidden;
        struct Run {
            std::size_t start = 0;
            std::size_t end = 0;
            std::size_t cells = 0;
            std::vector<std::size_t> hiders;  // empty: always drawn
        };
        std::vector<Run> runs;
        for (std::size_t element = 0; element < element_count(draw); ++element) {
            const std::vector<int> cells = element_cells(draw, element);
            std::vector<std::size_t> closing;
            for (std::size_t i = 0; i < nearer.hiding.size(); ++i)
                if (distance(i) > 0 &&  // another face's pieces of the square are never drawn with it
                    std::ranges::all_of(cells, [&](int cell) { return nearer.hiding[i][std::size_t(cell)]; }))
                    closing.push_back(i);
            std::vector<std::size_t> still;
            if (!runs.empty())
                std::ranges::set_intersection(runs.back().hiders, closing, std::back_inserter(still));
            if (!still.empty())
                runs.back().hiders = std::move(still);
            else if (!closing.empty() || runs.empty() || !runs.back().hiders.empty())
                runs.push_back({.start = element, .end = element, .hiders = std::move(closing)});
            runs.back().end = element + 1;
            runs.back().cells += cells.size();
        }
        for (Run& run : runs)
            if (run.cells < least_hidden)
                run.hiders.clear();
        for (std::size_t r = 0; r < runs.size();) {
            const bool hides = !runs[r].hiders.empty();
            std::size_t end = r + 1;
            while (!hides && end < runs.size() && runs[end].hiders.empty())
                ++end;  // drawn runs side by side are one
            TableDraw part = part_of(draw, runs[r].start, runs[end - 1].end);
            if (hides) {
                std::vector<std::size_t> hiders = runs[r].hiders;
                std::ranges::stable_sort(hiders, {}, distance);
                hiders.resize(std::min(hiders.size(), layout::piece_max_hiders));
                hidden_parts.push_back({.along = square.along,
                                        .across = square.across,
                                        .face = square.face,
                                        .same_square = true,
                                        .hiders = std::move(hiders),
                                        .draws = {std::move(part)}});
            } else {
                drawn_parts.push_back(std::move(part));
            }
            r = end;
        }
    }
    std::vector<TablePiece> pieces;
    const auto add_drawn = [&](const std::vector<TableDraw>& draws) {
        for (std::size_t from = 0; from < draws.size(); from += layout::piece_max_draws) {
            const auto first = draws.begin() + std::ptrdiff_t(from);
            const auto end = draws.begin() + std::ptrdiff_t(std::min(from + layout::piece_max_draws, draws.size()));
            pieces.push_back(
                {.along = square.along, .across = square.across, .face = square.face, .same_square = true,
                 .hiders = {}, .draws = {first, end}});
        }
    };
    const auto add_hidden = [&](std::vector<TablePiece>& parts) { std::ranges::move(parts, std::back_inserter(pieces)); };
    if (hidden.empty()) {  // the records join the entries' drawn pieces, after them
        std::ranges::move(drawn_records, std::back_inserter(drawn));
        drawn_records.clear();
    }
    add_drawn(drawn);
    add_hidden(hidden);
    add_drawn(drawn_records);
    add_hidden(hidden_records);
    if (!pieces.empty())
        pieces.front().same_square = false;
    return pieces;
}

// The order of a view's entries in its block, from the entries as the first square that draws it
// places them: those no nearer piece hides first, then the hidden ones grouped by the hiding piece
// nearest the square (its neighbour first, as pieces_of names them). A view's rows often cross the
// edge of a nearer wall (a square's front face behind the wall beside it, its side face in sight),
// which would cut its hidden entries into runs too short to be skipped whole.
std::vector<std::size_t> block_order(const PlannedSquare& square, const std::vector<ListingEntry>& placed,
                                     const NearerPieces& nearer)
{
    using Hider = std::pair<int, std::size_t>;  // the piece's distance from the square, its number
    const Hider none{-1, 0};
    std::vector<Hider> hider(placed.size(), none);
    for (std::size_t i = 0; i < placed.size(); ++i)
        for (std::size_t piece = 0; piece < nearer.hiding.size(); ++piece)
            if (nearer.hiding[piece][std::size_t(cell_of(placed[i]))]) {
                const Hider candidate{std::abs(nearer.pieces[piece].along - square.along) +
                                          std::abs(nearer.pieces[piece].across - square.across),
                                      piece};
                if (candidate.first > 0 && (hider[i] == none || candidate < hider[i]))
                    hider[i] = candidate;  // not another face's pieces of the square
            }
    std::vector<std::size_t> order(placed.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return hider[i]; });
    return order;
}

std::vector<ListingEntry> reordered(const std::vector<ListingEntry>& entries, const std::vector<std::size_t>& order)
{
    std::vector<ListingEntry> result;
    for (const std::size_t i : order)
        result.push_back(entries[i]);
    return result;
}

// Plans the squares of the sets into the plan, numbering merged blocks and covers on from those
// there.
class SetPlanner {
public:
    SetPlanner(const FrameSources& sources, Edges edges, Cover cover, std::size_t least_hidden, FrameTablesPlan& plan)
        : sources_(sources), edges_(edges), cover_(cover), least_hidden_(least_hidden), plan_(plan)
    {
    }

    TableSet planned(ViewSet view_set);

private:
    std::vector<TableDraw> square_draws(const PlannedSquare& planned, CountWidth counts, const NearerPieces& nearer);
    std::optional<TableDraw> cover_draw(const PlannedSquare& planned, std::span<const ListingEntry> all,
                                        const CellCover& cover, const Closes& closes);

    const FrameSources& sources_;
    Edges edges_;
    Cover cover_;
    std::size_t least_hidden_;
    FrameTablesPlan& plan_;
    std::map<const ListingView*, std::size_t> view_covers_;  // the cover of the square each view draws alone
    std::map<const ListingView*, std::vector<std::size_t>> view_orders_;  // each block's block_order
};

// The cover_records of the square. A square drawn from one view shares them with the square drawn
// from its mirror image (whose cover is the cover's mirror image): the table keeps the view's as
// written, and the mirrored square's draw takes their mirror images.
std::optional<TableDraw> SetPlanner::cover_draw(const PlannedSquare& planned, std::span<const ListingEntry> all,
                                                const CellCover& cover, const Closes& closes)
{
    const std::vector<CoverRun> runs = cover_records(all, cover, closes);
    if (runs.empty())
        return std::nullopt;
    const bool one_view = planned.draws.size() == 1;
    const bool mirrored = one_view && planned.draws.front().mirrored;
    std::vector<CoverRun> kept;
    if (mirrored) {
        for (const CoverRun& run : runs)
            kept.push_back(mirrored_run(run));
        std::ranges::sort(kept, {}, [](const CoverRun& run) { return std::pair(run.row, run.first_column); });
    } else {
        kept = runs;
    }
    TableDraw draw{.mirrored = mirrored};
    for (const CoverRun& run : kept)
        draw.records.push_back(mirrored ? mirrored_run(run) : run);
    const auto [shared, fresh] =
        one_view ? view_covers_.try_emplace(planned.draws.front().view, plan_.covers.size())
                 : std::pair(view_covers_.end(), true);
    if (fresh)
        plan_.covers.push_back({.runs = std::move(kept), .attribute = all.front().attribute});
    draw.merged_block = one_view ? shared->second : plan_.covers.size() - 1;
    return draw;
}

// The square's draws: its views' entries, marked, each view's block so in the plan (or its entries
// merged into one a cell when two fall into one cell), then its cover's records.
std::vector<TableDraw> SetPlanner::square_draws(const PlannedSquare& planned, CountWidth counts,
                                                const NearerPieces& nearer)
{
    const std::vector<ListingEntry> all = square_entries(planned.draws, counts);
    const CellCover cover = square_cover(all, cover_);
    const Closes closes = [&](const ListingEntry& entry) { return closes_under(entry, cover, edges_); };
    std::vector<TableDraw> draws;
    for (const FrameDraw& draw : planned.draws) {
        const std::vector<ListingEntry> placed = placed_entries(draw, counts);
        if (placed.empty())
            continue;
        std::vector<bool> closing;
        for (const ListingEntry& entry : placed)
            closing.push_back(closes(entry));
        const std::span<const ListingEntry> drawn = draw.view->drawn(counts);
        const std::vector<std::size_t>& order =
            view_orders_.try_emplace(draw.view, block_order(planned, placed, nearer)).first->second;
        plan_.view_blocks.try_emplace(draw.view, reordered(marked({drawn.begin(), drawn.end()}, closing), order));
        draws.push_back(
            {.entries = reordered(marked(placed, closing), order), .view = draw.view, .mirrored = draw.mirrored});
    }
    Cells seen{};
    const bool repeated = std::ranges::any_of(all, [&](const ListingEntry& entry) {
        return std::exchange(seen[std::size_t(cell_of(entry))], true);
    });
    if (repeated) {
        plan_.merged_blocks.push_back(merged(all, closes));
        draws = {TableDraw{.entries = plan_.merged_blocks.back(), .merged_block = plan_.merged_blocks.size() - 1}};
    }
    if (std::optional<TableDraw> cleared = cover_draw(planned, all, cover, closes))
        draws.push_back(std::move(*cleared));
    return draws;
}

TableSet SetPlanner::planned(ViewSet view_set)
{
    NearerPieces nearer;
    std::vector<FacedSquare> squares = faced_frame_plan(sources_, view_set);
    std::reverse(squares.begin(), squares.end());
    for (const FacedSquare& faced : squares) {
        // Each face's pieces in turn: a map square holds one face, so the renderer draws the pieces
        // of that face and passes over the others, which follow on the same square.
        bool square_seen = false;
        for (std::size_t face = 0; face < faced.face_draws.size(); ++face) {
            if (faced.face_draws[face].empty())
                continue;
            const PlannedSquare planned{faced, faced.face_draws[face]};
            const TablePiece square{
                .along = planned.along,
                .across = planned.across,
                .face = int(face),
                .same_square = false,
                .hiders = {},
                .draws = square_draws(planned, sources_.listing(view_set, int(face)).counts, nearer)};
            const std::size_t first = nearer.pieces.size();
            Cells square_closed{};
            for (TablePiece& piece : pieces_of(square, nearer, least_hidden_)) {
                Cells& closed = nearer.hiding.emplace_back();
                for (const TableDraw& draw : piece.draws)
                    for (std::size_t element = 0; element < element_count(draw); ++element)
                        if (draw.cover() || draw.entries[element].entry_class == inner_cell)
                            for (const int cell : element_cells(draw, element))
                                closed[std::size_t(cell)] = square_closed[std::size_t(cell)] = true;
                nearer.pieces.push_back(std::move(piece));
            }
            if (first == nearer.pieces.size())
                continue;
            nearer.pieces[first].same_square = square_seen;
            square_seen = true;
            if (nearer.pieces[first].hiders.empty())
                nearer.hiding[first] = square_closed;
        }
    }
    return {.listing = &sources_.listing(view_set), .pieces = std::move(nearer.pieces)};
}

}  // namespace

FrameTablesPlan frame_tables_plan(const FrameSources& sources, Edges edges, Cover cover, std::size_t least_hidden)
{
    FrameTablesPlan plan;
    SetPlanner planner(sources, edges, cover, least_hidden, plan);
    plan.sets.push_back(planner.planned(ViewSet::straight));
    if (sources.diagonal != nullptr)
        plan.sets.push_back(planner.planned(ViewSet::diagonal));
    return plan;
}

}  // namespace korvel
