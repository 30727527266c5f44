// Reports the T-states zx/frame_renderer.asm takes for a frame, as z80ex counts them (no contention):
// a plain corridor of the straight listing (the squares beside the player's line walls on every
// level, nothing else) under both edge rules, and, given a map, a few of its frames.
//
//   frame_t_states STRAIGHT [--mirror-y] [--diagonal DIAGONAL] [--map MAP]
//
// Not a test: it measures and prints.
#include <cstdio>
#include <string>

#include "bench/maze_arguments.h"
#include "scene/maze_map.h"
#include "tests/frame_machine.h"

namespace {

using korvel::Edges;
using korvel::Facing;
using korvel::fixture::FrameMachine;

const char* rule_name(Edges edges) { return edges == Edges::replace ? "replace" : "or"; }

// The corridor: eleven squares wide, the player in the middle of the southern line facing north,
// walls on either side of their column for seven lines.
korvel::MazeMap corridor(const char* line = "....#.#....\n", const char* start = "....#^#....\n")
{
    std::string text;
    for (int y = 0; y < 6; ++y)
        text += line;
    text += start;
    return korvel::parse_maze_map(text, "corridor");
}

void report(FrameMachine& machine, const char* what, korvel::Standpoint standpoint)
{
    if (!machine.render(standpoint)) {
        std::printf("%-52s did not return\n", what);
        return;
    }
    std::printf("%-52s %8llu T-states\n", what, static_cast<unsigned long long>(machine.t_states()));
}

int report_all(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: frame_t_states STRAIGHT [--mirror-y] [--diagonal DIAGONAL] [--map MAP]\n");
        return 2;
    }
    const korvel::bench::MazeArguments arguments = korvel::bench::maze_arguments(argc, argv);
    const korvel::FrameSources sources = arguments.sources();
    const char* map_file = arguments.map_file;

    for (const Edges edges : {Edges::replace, Edges::or_edges}) {
        const korvel::MazeMap map = corridor();
        FrameMachine machine(sources, map, edges);
        std::printf("corridor, %s (program %zu bytes, tables: map %zu, index %zu, listings %zu)\n", rule_name(edges),
                    machine.program_size(), machine.tables().map_size, machine.tables().index_size,
                    machine.tables().listings_size);
        report(machine, "  first frame (builds the renderer's tables)", {map.start.square, Facing::n});
        report(machine, "  after the same frame (a step along it)", {map.start.square, Facing::n});
        report(machine, "  facing the wall beside the player", {map.start.square, Facing::e});
        report(machine, "  the corridor after that frame", {map.start.square, Facing::n});
        FrameMachine open(sources, corridor("...........\n", ".....^.....\n"), edges);
        report(open, "  no wall in sight (first frame)", {map.start.square, Facing::n});
        report(open, "  no wall in sight", {map.start.square, Facing::n});
    }
    if (map_file == nullptr)
        return 0;
    const korvel::MazeMap map = korvel::read_maze_map(map_file);
    for (const Edges edges : {Edges::replace, Edges::or_edges}) {
        FrameMachine machine(sources, map, edges);
        std::printf("%s, %s (index %zu bytes)\n", map_file, rule_name(edges), machine.tables().index_size);
        machine.render(map.start);  // builds the renderer's tables
        const int facings = sources.diagonal != nullptr ? 8 : 4;
        for (int f = 0; f < 8; f += 8 / facings) {
            const std::string what = "  start square, facing " + std::to_string(f) + " (turning on the spot)";
            report(machine, what.c_str(), {map.start.square, Facing(f)});
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) { return korvel::bench::run_report("frame_t_states", report_all, argc, argv); }
