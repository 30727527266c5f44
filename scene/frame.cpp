#include "scene/frame.h"

#include <array>

namespace korvel {

namespace {

constexpr int screen_rows = 24;
constexpr int screen_columns = 32;

void draw(SpectrumScreen& screen, const ListingEntry& entry, bool closes)
{
    if (closes) {
        draw_entry(screen, entry);
        return;
    }
    for (int line = 0; line < 8; ++line)
        screen[bitmap_offset(8 * entry.row + line, entry.column)] |= entry.data[std::size_t(line)];
    if (entry.attribute)
        screen[attribute_offset(entry.row, entry.column)] = *entry.attribute;
}

}  // namespace

// Under or_edges an outline entry lets what lies below show through its blank pixels, since beyond
// some side of it the wall ends. When every neighbour on the screen lies under the square's cover,
// the wall goes on beyond every side (a brick course inside it), and nothing farther may show. A
// cell beyond the screen's edge neither hides nor shows anything: the listing marks every cell on
// the border as outline only because it cannot see past it.
bool closes_under(const ListingEntry& entry, const CellCover& cover, Edges edges)
{
    if (closes_cell(entry, edges))
        return true;
    const auto covered = [&](int row, int column) {
        const bool on_screen = row >= 0 && row < screen_rows && column >= 0 && column < screen_columns;
        return !on_screen || cover.contains(row, column);
    };
    const int row = entry.row;
    const int column = entry.column;
    return covered(row - 1, column) && covered(row + 1, column) && covered(row, column - 1) && covered(row, column + 1);
}

std::vector<ListingEntry> square_entries(std::span<const FrameDraw> draws, CountWidth counts)
{
    std::vector<ListingEntry> entries;
    for (const FrameDraw& draw : draws) {
        const std::vector<ListingEntry> placed = placed_entries(draw, counts);
        entries.insert(entries.end(), placed.begin(), placed.end());
    }
    return entries;
}

CellCover square_cover(std::span<const ListingEntry> entries, Cover cover)
{
    return cover == Cover::outline ? convex_cover(entries) : CellCover{};
}

std::vector<CoverRun> cleared_runs(std::span<const ListingEntry> entries, const CellCover& cover)
{
    std::array<bool, screen_rows * screen_columns> drawn{};
    for (const ListingEntry& entry : entries)
        drawn[std::size_t(entry.row * screen_columns + entry.column)] = true;
    std::vector<CoverRun> runs;
    for (const CoverRun& run : cover.runs)
        for (int column = run.first_column; column <= run.last_column; ++column) {
            if (drawn[std::size_t(run.row * screen_columns + column)])
                continue;
            if (!runs.empty() && runs.back().row == run.row && runs.back().last_column == column - 1)
                runs.back().last_column = column;
            else
                runs.push_back({run.row, column, column});
        }
    return runs;
}

void clear_cover(SpectrumScreen& screen, std::span<const ListingEntry> entries, const CellCover& cover)
{
    for (const CoverRun& run : cleared_runs(entries, cover))
        for (int column = run.first_column; column <= run.last_column; ++column) {
            for (int line = 0; line < 8; ++line)
                screen[bitmap_offset(8 * run.row + line, column)] = 0;
            if (entries.front().attribute)
                screen[attribute_offset(run.row, column)] = *entries.front().attribute;
        }
}

void draw_square(SpectrumScreen& screen, std::span<const ListingEntry> entries, const CellCover& cover, Edges edges)
{
    clear_cover(screen, entries, cover);
    for (const ListingEntry& entry : entries)
        draw(screen, entry, closes_under(entry, cover, edges));
}

SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint, Edges edges,
                             Cover cover)
{
    const ViewSet set = is_diagonal(standpoint.facing) ? ViewSet::diagonal : ViewSet::straight;
    SpectrumScreen screen = cleared_screen();
    for (const FacedSquare& square : faced_frame_plan(sources, set)) {
        const int face = map.face(planned_square(standpoint, square));
        if (face == floor_face || std::size_t(face) >= square.face_draws.size()
            || square.face_draws[std::size_t(face)].empty())
            continue;
        const std::vector<ListingEntry> entries =
            square_entries(square.face_draws[std::size_t(face)], sources.listing(set, face).counts);
        draw_square(screen, entries, square_cover(entries, cover), edges);
    }
    return screen;
}

}  // namespace korvel
