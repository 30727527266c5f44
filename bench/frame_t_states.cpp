// Reports the T-states the engine (zx/engine.asm, laid out as the walk lays it out:
// tests/frame_machine.h) takes for a frame, called through its entry: a plain corridor of the
// straight listing (the squares beside the player's line walls on every level, nothing else) under
// both edge rules, and, given a map, a few of its frames. Each frame is counted as z80ex counts it
// (no contention), then run again from the same memory on the contended 48K starting at many
// T-states of the TV frame: the least and most it takes, the wait states it spends on average, and
// where they were by the address on the bus: the engine's code (which ends where its buffer starts,
// above 7FFFh), its tables up to 8000h, 5C00h (the page copy, or the farthest squares'
// entries moved there to make room for the copy below the code) and 5B00h (the reversed bytes), when
// the tables leave no room for them below the code, the screen, and the rest (the caller's stack
// below 24000). --machine 128 runs it all on the 128K, paged as it starts (bank 0 at C000h), with
// the 128K's TV frame and contention.
//
//   frame_t_states STRAIGHT [--mirror-y] [--diagonal DIAGONAL] [--map MAP] [--cover entries|outline]
//                  [--machine 48|128]
//
// Not a test: it measures and prints.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/maze_arguments.h"
#include "scene/maze_map.h"
#include "tests/frame_machine.h"

namespace {

using korvel::Edges;
using korvel::Facing;
using korvel::fixture::FrameMachine;
using korvel::fixture::SpectrumModel;

const char* rule_name(Edges edges) { return edges == Edges::replace ? "replace" : "or"; }
const char* cover_name(korvel::Cover cover) { return cover == korvel::Cover::entries ? "entries" : "outline"; }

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

// The T-states of the TV frame a frame is started at on the contended machine: 0, the screen's
// first contended T-state, 30,000 and 50,000, every 1,000th and every 256th.
std::vector<std::uint32_t> start_phases(const korvel::fixture::TvFrame& frame)
{
    std::vector<std::uint32_t> phases = {0, std::uint32_t(frame.first_contended), 30000, 50000};
    for (std::uint32_t t = 0; t < frame.frame_t_states(); t += 1000)
        phases.push_back(t);
    for (std::uint32_t t = 0; t < frame.frame_t_states(); t += 256)
        phases.push_back(t);
    std::ranges::sort(phases);
    phases.erase(std::ranges::unique(phases).begin(), phases.end());
    return phases;
}

// Where the renderer's work tables lie when they are low, from zx/frame_renderer.asm.
constexpr std::uint16_t reverse_start = 0x5B00;    // FRAME_REVERSE
constexpr std::uint16_t page_copy_start = 0x5C00;  // FRAME_COPY, or the tables' bytes moved there
constexpr std::uint16_t page_copy_end = 23971;     // FRAME_COPY_END

// The wait states of the contended runs, by where they fell.
struct Waits {
    std::uint64_t all = 0;
    std::uint64_t code = 0;
    std::uint64_t tables = 0;
    std::uint64_t page_copy = 0;
    std::uint64_t reverse = 0;
    std::uint64_t screen = 0;
};

double share(std::uint64_t part, std::uint64_t whole) { return whole ? 100.0 * double(part) / double(whole) : 0.0; }

void print_header()
{
    std::printf("%-50s %7s %15s %6s  %s\n", "", "ideal", "contended", "waits",
                "  code tables  5C00h  5B00h screen  stack");
}

// The frame on the ideal machine, then again from the same memory at every start phase on the
// contended one; the machine is left as the frame leaves it.
void report(FrameMachine& machine, const char* what, korvel::Standpoint standpoint)
{
    korvel::fixture::SpectrumCore& z80 = machine.machine;
    const std::vector<std::uint8_t> before = z80.ram();
    z80.set_contention(false);
    if (!machine.render(standpoint)) {
        std::printf("%-50s did not return\n", what);
        return;
    }
    const std::uint64_t ideal = machine.t_states();
    const std::vector<std::uint8_t> after = z80.ram();
    const std::uint16_t program_start = machine.places().code;
    const std::uint32_t program_end = program_start + std::uint32_t(machine.code_size());

    std::uint64_t least = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t most = 0;
    Waits waits;
    const std::vector<std::uint32_t> phases = start_phases(z80.tv_frame());
    for (const std::uint32_t phase : phases) {
        z80.set_ram(before);
        z80.set_contention(true);
        z80.set_frame_t_state(phase);
        if (!machine.render(standpoint) || z80.ram() != after)
            throw std::runtime_error(std::string(what) + ": the contended run from T-state " + std::to_string(phase)
                                     + " did not end as the ideal one");
        least = std::min(least, machine.t_states());
        most = std::max(most, machine.t_states());
        waits.all += machine.t_states() - ideal;
        waits.code += z80.contention_waits(program_start, program_end);
        waits.tables += z80.contention_waits(machine.tables_address(), 0x8000);
        waits.page_copy += z80.contention_waits(page_copy_start, page_copy_end);
        waits.reverse += z80.contention_waits(reverse_start, page_copy_start);
        waits.screen += z80.contention_waits(0x4000, reverse_start);
    }
    z80.set_contention(false);
    const std::uint64_t rest =
        waits.all - waits.code - waits.tables - waits.page_copy - waits.reverse - waits.screen;
    std::printf("%-50s %7llu %7llu–%-7llu %6llu  %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%% %5.1f%%\n", what,
                static_cast<unsigned long long>(ideal), static_cast<unsigned long long>(least),
                static_cast<unsigned long long>(most),
                static_cast<unsigned long long>(waits.all / phases.size()), share(waits.code, waits.all),
                share(waits.tables, waits.all), share(waits.page_copy, waits.all), share(waits.reverse, waits.all),
                share(waits.screen, waits.all), share(rest, waits.all));
}

// The machine --machine names: 48 (the default) or 128.
std::optional<SpectrumModel> machine_model(int argc, char** argv)
{
    for (int i = 2; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--machine") == 0) {
            if (std::strcmp(argv[i + 1], "128") == 0)
                return SpectrumModel::spectrum_128k;
            if (std::strcmp(argv[i + 1], "48") != 0)
                return std::nullopt;
        }
    return SpectrumModel::spectrum_48k;
}

int report_all(int argc, char** argv)
{
    const std::optional<SpectrumModel> model = argc < 2 ? std::nullopt : machine_model(argc, argv);
    if (!model) {
        std::fprintf(stderr, "usage: frame_t_states STRAIGHT [--mirror-y] [--diagonal DIAGONAL] [--map MAP] "
                             "[--cover entries|outline] [--machine 48|128]\n");
        return 2;
    }
    const korvel::bench::MazeArguments arguments = korvel::bench::maze_arguments(argc, argv);
    const korvel::FrameSources sources = arguments.sources();
    const char* map_file = arguments.map_file;
    const bool is_128k = *model == SpectrumModel::spectrum_128k;

    std::printf("T-states of a frame: ideal, and on the contended %s the least and most over %zu start phases of "
                "the TV frame, the wait states they add on average and their share by the address on the bus\n",
                is_128k ? "128K" : "48K",
                start_phases(is_128k ? korvel::fixture::spectrum_128k : korvel::fixture::spectrum_48k).size());
    for (const Edges edges : {Edges::replace, Edges::or_edges}) {
        const korvel::MazeMap map = corridor();
        FrameMachine machine(sources, map, edges, arguments.cover, *model);
        std::printf("corridor, %s, cover %s (program %zu bytes, tables: index %zu, listings %zu)\n",
                    rule_name(edges), cover_name(arguments.cover), machine.code_size(), machine.tables().index_size,
                    machine.tables().listings_size);
        print_header();
        report(machine, "  first frame (builds the renderer's tables)", {map.start.square, Facing::n});
        report(machine, "  after the same frame (a step along it)", {map.start.square, Facing::n});
        report(machine, "  facing the wall beside the player", {map.start.square, Facing::e});
        report(machine, "  the corridor after that frame", {map.start.square, Facing::n});
        FrameMachine open(sources, corridor("...........\n", ".....^.....\n"), edges, arguments.cover, *model);
        report(open, "  no wall in sight (first frame)", {map.start.square, Facing::n});
        report(open, "  no wall in sight", {map.start.square, Facing::n});
    }
    if (map_file == nullptr)
        return 0;
    const korvel::MazeMap map = korvel::read_maze_map(map_file);
    for (const Edges edges : {Edges::replace, Edges::or_edges}) {
        FrameMachine machine(sources, map, edges, arguments.cover, *model);
        std::printf("%s, %s, cover %s (index %zu bytes)\n", map_file, rule_name(edges), cover_name(arguments.cover),
                    machine.tables().index_size);
        print_header();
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
