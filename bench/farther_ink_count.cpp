// Counts, over every floor square of a map and every facing its listings show (all eight with a
// diagonal listing, the four straight ones without), the frames and the cells that show a farther
// wall's ink inside a nearer wall's outline (tests/farther_ink.h says which cells those are), for
// each edge rule and cover; and, for comparison, a cover of each row's first to last entry only,
// and under or the covers without the rule that closes an outline entry among covered neighbours.
//
//   farther_ink_count STRAIGHT [--mirror-y] [--diagonal DIAGONAL] --map MAP
//
// Not a test: it measures and prints.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "bench/maze_arguments.h"
#include "scene/maze_map.h"
#include "tests/farther_ink.h"

namespace {

using korvel::CellCover;
using korvel::Edges;
using korvel::ListingEntry;
using korvel::SpectrumScreen;
using korvel::fixture::SquareDrawing;

// Each row the entries meet, from its first entry's column to its last's: a cover that is not
// convex across the rows.
CellCover row_spans(std::span<const ListingEntry> entries)
{
    CellCover cover;
    for (const ListingEntry& entry : entries) {
        auto run = std::ranges::find(cover.runs, int(entry.row), &korvel::CoverRun::row);
        if (run == cover.runs.end())
            cover.runs.push_back({entry.row, entry.column, entry.column});
        else
            *run = {run->row, std::min(run->first_column, int(entry.column)), std::max(run->last_column, int(entry.column))};
    }
    std::ranges::sort(cover.runs, {}, &korvel::CoverRun::row);
    return cover;
}

SquareDrawing with_cover(Edges edges, CellCover (*cover)(std::span<const ListingEntry>))
{
    return [=](SpectrumScreen& screen, std::span<const ListingEntry> entries) {
        korvel::draw_square(screen, entries, cover(entries), edges);
    };
}

// The cover cleared, then the entries drawn as if there were none: no outline entry closes.
SquareDrawing cleared_only(Edges edges, CellCover (*cover)(std::span<const ListingEntry>))
{
    return [=](SpectrumScreen& screen, std::span<const ListingEntry> entries) {
        korvel::clear_cover(screen, entries, cover(entries));
        korvel::draw_square(screen, entries, CellCover{}, edges);
    };
}

struct Way {
    const char* name;
    SquareDrawing drawing;
};

int report_all(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: farther_ink_count STRAIGHT [--mirror-y] [--diagonal DIAGONAL] --map MAP\n");
        return 2;
    }
    const korvel::bench::MazeArguments arguments = korvel::bench::maze_arguments(argc, argv);
    const korvel::FrameSources sources = arguments.sources();
    if (arguments.map_file == nullptr) {
        std::fprintf(stderr, "farther_ink_count: --map MAP is needed\n");
        return 2;
    }
    const korvel::MazeMap map = korvel::read_maze_map(arguments.map_file);
    const std::vector<Way> ways = {
        {"replace, entries", korvel::fixture::composer_drawing(Edges::replace, korvel::Cover::entries)},
        {"replace, rows", with_cover(Edges::replace, row_spans)},
        {"replace, outline", korvel::fixture::composer_drawing(Edges::replace, korvel::Cover::outline)},
        {"or, entries", korvel::fixture::composer_drawing(Edges::or_edges, korvel::Cover::entries)},
        {"or, rows without the neighbour rule", cleared_only(Edges::or_edges, row_spans)},
        {"or, rows", with_cover(Edges::or_edges, row_spans)},
        {"or, outline without the neighbour rule", cleared_only(Edges::or_edges, korvel::convex_cover)},
        {"or, outline", korvel::fixture::composer_drawing(Edges::or_edges, korvel::Cover::outline)},
    };
    const int step = sources.diagonal != nullptr ? 1 : 2;
    for (const Way& way : ways) {
        long cells = 0;
        int frames = 0;
        int showing = 0;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                if (map.wall({x, y}))
                    continue;
                for (int f = 0; f < 8; f += step) {
                    const int here =
                        korvel::fixture::measure_frame(sources, map, {{x, y}, korvel::Facing(f)}, way.drawing)
                            .farther_ink_cells;
                    ++frames;
                    cells += here;
                    showing += here > 0;
                }
            }
        std::printf("%-40s %7ld cells in %4d of %4d frames\n", way.name, cells, showing, frames);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return korvel::bench::run_report("farther_ink_count", report_all, argc, argv); }
