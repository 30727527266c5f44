#include <gtest/gtest.h>

#include <optional>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/facing.h"
#include "scene/frame.h"
#include "scene/maze_map.h"
#include "tests/cli_runner.h"
#include "tests/spectrum_files.h"
#include "tests/support.h"
#include "tests/z80_machine.h"
#include "zx/engine_code.h"
#include "zx/engine_layout.h"
#include "zx/engine_map.h"
#include "zx/frame_tables.h"
#include "zx/maze_block.h"
#include "zx/spectrum_file.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::Outcome;
using fixture::shows;
using fixture::WorkFolder;
using fixture::spectrum_extensions_written;
namespace keys = fixture::keys;
using fixture::write_bytes;
using fixture::Z80Machine;
using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// y grows southwards. The start (4,3) faces north; (1,5) and (7,5) are floor squares that a
// diagonal step reaches only between two walls.
const char* const maze_text = "#########\n"
                              "#...#...#\n"
                              "#.#.#.#.#\n"
                              "#...^...#\n"
                              "##.###.##\n"
                              "#.#####.#\n"
                              "#########\n";

// A listing of the named views, each one entry of one cell: view i at row i / 32, column i % 32,
// its eight bytes i + 1 and a frame, so that a frame shows which squares hold walls; with
// attributes, each entry's attribute byte i + 1.
std::string one_cell_listing(const std::vector<std::string>& names, bool attributes = false)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        text += names[i] + "\r\nDEFB 1\r\nDEFB 128+" + std::to_string(i / 32) + ',' + std::to_string(i % 32) + ", "
            + (attributes ? n + ',' : "") + n + ",255,129,129,129,129,255," + n + "\r\n\r\n";
    }
    return text + fixture::total_line((attributes ? 12 : 11) * (long long)names.size());
}

// Every view of a straight set of four levels and of a diagonal set of five rows.
std::vector<std::string> straight_names()
{
    std::vector<std::string> names;
    for (int level = 1; level <= 4; ++level)
        for (int j = -level; j <= level; ++j)
            names.push_back("S90" + std::to_string(level) + (j < 0 ? "L" : j > 0 ? "R" : "F")
                            + std::to_string(std::abs(j)));
    return names;
}
std::vector<std::string> diagonal_names()
{
    std::vector<std::string> names;
    for (int row = 1; row <= 5; ++row)
        for (int j = -row / 2 - 1; j <= row / 2 + 1; ++j)
            names.push_back("S45" + std::to_string(row) + (j < 0 ? "L" : j > 0 ? "R" : "F")
                            + std::to_string(std::abs(j)));
    return names;
}

// How the walk's machine runs: the ideal Z80, and the contended 48K started at a few T-states of
// the TV frame: the interrupt, the screen's first contended T-state, halfway down the screen.
struct Timing {
    const char* name;
    std::optional<std::uint32_t> contended_from;

    void apply(Z80Machine& machine) const
    {
        if (!contended_from)
            return;
        machine.set_contention(true);
        machine.set_frame_t_state(*contended_from);
    }
};
const Timing timings[] = {
    {"ideal", std::nullopt},
    {"contended from T-state 0", 0},
    {"contended from T-state 14,335", 14335},
    {"contended from T-state 36,000", 36000},
};

// A key pressed for a tenth of a second, well below the half second that repeats it, then every
// key up long enough for the walk to draw and to see them up.
void tap(Z80Machine& machine, Z80Machine::Key key)
{
    machine.press(key);
    machine.run_frames(5);
    machine.release_keys();
    machine.run_frames(10);
}

struct Place {
    Standpoint standpoint;
    const char* text = nullptr;  // the text line, when N has it on
};

// The screen the walk must show: the composer's frame with the text line over it.
SpectrumScreen expected_screen(const FrameSources& sources, const MazeMap& map, const Place& place,
                               FrameRules rules = {})
{
    SpectrumScreen screen = compose_frame(sources, map, place.standpoint, rules.edges, rules.cover);
    if (place.text)
        fixture::print_text_line(screen, place.text);
    return screen;
}

struct Step {
    const char* what;
    Z80Machine::Key key;
    Place then;
};

// The walk every file must give with the straight set alone: steps, blocked steps, turns by 90°,
// the text line on, following a step, and off.
const Step straight_walk[] = {
    {"Q into the wall north: nothing changes", keys::q, {{{4, 3}, Facing::n}}},
    {"P: east", keys::p, {{{4, 3}, Facing::e}}},
    {"7: a step east", keys::seven, {{{5, 3}, Facing::e}}},
    {"Q: another", keys::q, {{{6, 3}, Facing::e}}},
    {"A: a step back west", keys::a, {{{5, 3}, Facing::e}}},
    {"O: north", keys::o, {{{5, 3}, Facing::n}}},
    {"6 back into the wall south", keys::six, {{{5, 3}, Facing::n}}},
    {"5: west", keys::five, {{{5, 3}, Facing::w}}},
    {"8: north again", keys::eight, {{{5, 3}, Facing::n}}},
    {"Q: north", keys::q, {{{5, 2}, Facing::n}}},
    {"N: the square and facing", keys::n, {{{5, 2}, Facing::n}, "X 5 Y 2 N"}},
    {"Q: the line follows the step", keys::q, {{{5, 1}, Facing::n}, "X 5 Y 1 N"}},
    {"N: the line off", keys::n, {{{5, 1}, Facing::n}}},
};

// With a diagonal set: turns by 45°, diagonal steps past a floor square, one blocked between two
// walls, and a two-letter facing in the text line.
const Step diagonal_walk[] = {
    {"O: north-west", keys::o, {{{4, 3}, Facing::nw}}},
    {"Q: past the floor west of the wall north", keys::q, {{{3, 2}, Facing::nw}}},
    {"A: back south-east", keys::a, {{{4, 3}, Facing::nw}}},
    {"5: west", keys::five, {{{4, 3}, Facing::w}}},
    {"5: south-west", keys::five, {{{4, 3}, Facing::sw}}},
    {"Q into the wall south-west", keys::q, {{{4, 3}, Facing::sw}}},
    {"8: west", keys::eight, {{{4, 3}, Facing::w}}},
    {"Q", keys::q, {{{3, 3}, Facing::w}}},
    {"Q", keys::q, {{{2, 3}, Facing::w}}},
    {"O: south-west", keys::o, {{{2, 3}, Facing::sw}}},
    {"O: south", keys::o, {{{2, 3}, Facing::s}}},
    {"Q: south", keys::q, {{{2, 4}, Facing::s}}},
    {"P: south-west", keys::p, {{{2, 4}, Facing::sw}}},
    {"N", keys::n, {{{2, 4}, Facing::sw}, "X 2 Y 4 SW"}},
    {"Q between two walls: blocked", keys::q, {{{2, 4}, Facing::sw}, "X 2 Y 4 SW"}},
    {"N: off", keys::n, {{{2, 4}, Facing::sw}}},
};

// Where the walk starts: its program ends where the frame buffer starts, at E500h.
std::uint16_t walk_start() { return std::uint16_t(0xE500 - maze_program(FrameBuild{}).bytes.size()); }

// A walk's tape: the loader, then the header and bytes of the engine's table with the frame
// tables, then those of the map, the engine's code and the walk; the two code blocks' addresses
// as their headers give them, their bytes without the flag and the checksum.
struct WalkTape {
    std::vector<Bytes> blocks;
    std::uint16_t tables_at = 0;
    Bytes tables{};
    std::uint16_t program_at = 0;
    Bytes program{};
};

WalkTape read_walk_tape(const std::filesystem::path& path)
{
    WalkTape tape{.blocks = fixture::read_tape(path)};
    if (tape.blocks.size() != 6)
        return tape;
    const auto header_word = [&](std::size_t block, std::size_t at) {
        return std::uint16_t(tape.blocks[block].at(at) | tape.blocks[block].at(at + 1) << 8);
    };
    tape.tables_at = header_word(2, 14);
    tape.tables.assign(tape.blocks[3].begin() + 1, tape.blocks[3].end() - 1);
    tape.program_at = header_word(4, 14);
    tape.program.assign(tape.blocks[5].begin() + 1, tape.blocks[5].end() - 1);
    return tape;
}

// The tape's code blocks in memory as its loader leaves them, the walk started.
void load_walk_tape(Z80Machine& machine, const WalkTape& tape)
{
    const fixture::LoadedBlock loaded[] = {{tape.tables_at, tape.tables}, {tape.program_at, tape.program}};
    fixture::load_as_the_loader_starts(machine, loaded, walk_start());
}

// The walk from `start`, after each key the screen the composer draws. The first frame also builds
// the renderer's tables: with the brick face's sets under or it is on the screen after 10 TV frames
// of the ideal Z80, 13 of the contended 48K.
void expect_walk(Z80Machine& machine, const FrameSources& sources, const MazeMap& map, const Place& start,
                 std::span<const Step> walk, FrameRules rules = {})
{
    machine.run_frames(15);
    EXPECT_TRUE(shows(machine, expected_screen(sources, map, start, rules))) << "at the start";
    EXPECT_EQ(machine.border(), 7);
    for (const Step& step : walk) {
        tap(machine, step.key);
        EXPECT_TRUE(shows(machine, expected_screen(sources, map, step.then, rules))) << step.what;
    }
    EXPECT_EQ(machine.rom_fetches(), 0u) << "the walk ran ROM code";
    EXPECT_FALSE(machine.halted());
}

struct MazeFolder {
    WorkFolder wall;
    Listing straight;
    Listing diagonal;
    MazeMap map;
    MazeFolder()
    {
        write_bytes(wall / "straight.txt", one_cell_listing(straight_names()));
        write_bytes(wall / "diagonal.txt", one_cell_listing(diagonal_names()));
        write_bytes(wall / "maze.txt", maze_text);
        straight = read_listing(wall / "straight.txt");
        diagonal = read_listing(wall / "diagonal.txt");
        map = read_maze_map(wall / "maze.txt");
    }
};

// Every file the command writes, with and without a diagonal set: read back by libspectrum and
// walked on the emulated 48K, the screen after each key the composer's frame.
TEST(MazeWalk, EveryFileWalksTheMapAsTheComposerDrawsIt)
{
    MazeFolder maze;
    const struct {
        const char* kind;
        QStringList options;
        FrameSources sources;
        std::span<const Step> walk;
    } cases[] = {
        {"straight", {}, {&maze.straight}, straight_walk},
        {"with a diagonal set", {"--diagonal-set", "diagonal.txt"}, {&maze.straight, &maze.diagonal}, diagonal_walk},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        Bytes snapshot_code;
        for (const char* extension : spectrum_extensions_written) {
            SCOPED_TRACE(extension);
            const std::string file = std::string("walk") + extension;
            const Outcome written = korvel_cli(
                QStringList{"maze", "straight.txt", QString::fromStdString(file), "--map", "maze.txt"} + c.options,
                maze.wall);
            ASSERT_EQ(written.exit_code, 0) << written.err;
            EXPECT_EQ(written.err, "");
            for (const Timing& timing : timings) {
                SCOPED_TRACE(timing.name);
                Z80Machine machine;
                if (spectrum_format(file) == SpectrumFormat::tap || spectrum_format(file) == SpectrumFormat::tzx) {
                    // The loader, the engine's table and the tables' header and bytes, the header
                    // and bytes of the map, the engine's code and the walk, which end where the
                    // frame buffer starts, E500h; the loader starts the walk. The tables end where
                    // the engine's reversed bytes go, on the whole page below its page copy (419
                    // bytes), which it builds right below the map.
                    const WalkTape tape = read_walk_tape(maze.wall / file);
                    ASSERT_EQ(tape.blocks.size(), 6u);
                    EXPECT_EQ(tape.program_at + tape.program.size(), 0xE500u);
                    EXPECT_EQ(tape.tables_at + tape.tables.size(), ((tape.program_at - 419) / 256 - 1) * 256u);
                    const std::string usr = "\xC0" + std::to_string(walk_start()) + "\x0E";
                    EXPECT_NE(std::string(tape.blocks[1].begin(), tape.blocks[1].end()).find(usr), std::string::npos);
                    load_walk_tape(machine, tape);
                } else {
                    const fixture::Snapshot snapshot = fixture::read_snapshot(maze.wall / file);
                    EXPECT_EQ(snapshot.cpu.pc + maze_program(FrameBuild{}).bytes.size(), 0xE500u)
                        << "the walk starts where its program starts, after the engine's code";
                    EXPECT_EQ(snapshot.cpu.sp, 24000);
                    EXPECT_FALSE(snapshot.cpu.iff1);
                    fixture::load_snapshot(machine, snapshot);
                }
                timing.apply(machine);
                expect_walk(machine, c.sources, maze.map, {maze.map.start}, c.walk);
            }
        }
    }
}

// A key held down repeats its action every half second: a step held for 0.4 s is one step, held
// for 0.7 s two.
TEST(MazeWalk, HeldKeyRepeatsEveryHalfSecond)
{
    MazeFolder maze;
    ASSERT_EQ(korvel_cli({"maze", "straight.txt", "walk.z80", "--map", "maze.txt"}, maze.wall).exit_code, 0);
    const FrameSources sources{&maze.straight};
    const struct {
        int frames;
        MapSquare then;
    } holds[] = {{20, {5, 3}}, {35, {6, 3}}};
    for (const auto& hold : holds)
        for (const Timing& timing : timings) {
            SCOPED_TRACE(std::to_string(hold.frames) + " frames, " + timing.name);
            Z80Machine machine;
            fixture::load_snapshot(machine, fixture::read_snapshot(maze.wall / "walk.z80"));
            timing.apply(machine);
            machine.run_frames(10);
            tap(machine, keys::p);
            machine.press(keys::q);
            machine.run_frames(hold.frames);
            machine.release_keys();
            machine.run_frames(10);
            EXPECT_TRUE(shows(machine, expected_screen(sources, maze.map, {{hold.then, Facing::e}})));
        }
}

// The views of the brick face in a folder with docs/brick.bmp and docs/maze.txt: the straight and
// diagonal sets the settings make, and a --reduce-y straight set in "half".
void make_brick_sets(const WorkFolder& wall, const QStringList& settings)
{
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
    std::filesystem::copy_file(source_dir / "docs/maze.txt", wall / "maze.txt");
    std::filesystem::create_directory(wall / "half");
    for (const QStringList& line : {QStringList{"import", "brick.bmp"}, settings + QStringList{"straight", "diagonal"},
                                    QStringList{"-C", "half", "import", "../brick.bmp"},
                                    settings + QStringList{"-C", "half", "--reduce-y", "straight"}}) {
        const Outcome made = korvel_cli(QStringList{"--quiet"} + line, wall);
        ASSERT_EQ(made.exit_code, 0) << made.err;
    }
}

// --at and --facing put the walk's start elsewhere than the map's; a diagonal facing with the
// diagonal set.
TEST(MazeWalk, AtAndFacingSetTheStart)
{
    MazeFolder maze;
    ASSERT_EQ(korvel_cli({"maze", "straight.txt", "walk.sna", "--map", "maze.txt", "--diagonal-set", "diagonal.txt",
                          "--at", "6,1", "--facing", "sw"},
                         maze.wall)
                  .exit_code,
              0);
    const FrameSources sources{&maze.straight, &maze.diagonal};
    const Step walk[] = {{"Q: south-west", keys::q, {{{5, 2}, Facing::sw}}},
                         {"5: south", keys::five, {{{5, 2}, Facing::s}}},
                         {"Q: south", keys::q, {{{5, 3}, Facing::s}}}};
    for (const Timing& timing : timings) {
        SCOPED_TRACE(timing.name);
        Z80Machine machine;
        fixture::load_snapshot(machine, fixture::read_snapshot(maze.wall / "walk.sna"));
        timing.apply(machine);
        expect_walk(machine, sources, maze.map, {{{6, 1}, Facing::sw}}, walk);
    }
}

// A set whose entries carry attribute bytes walks in the renderer's build with attribute pages,
// under both edge rules, each view's cell in its own colours.
TEST(MazeWalk, SetWithAttributesWalksInItsColours)
{
    MazeFolder maze;
    write_bytes(maze.wall / "coloured.txt", one_cell_listing(straight_names(), true));
    const Listing coloured = read_listing(maze.wall / "coloured.txt");
    const Step walk[] = {{"P: east", keys::p, {{{4, 3}, Facing::e}}},
                         {"Q: a step east", keys::q, {{{5, 3}, Facing::e}}},
                         {"O: north", keys::o, {{{5, 3}, Facing::n}}}};
    for (const Edges edges : {Edges::replace, Edges::or_edges}) {
        const char* const rule = edges == Edges::replace ? "replace" : "or";
        SCOPED_TRACE(rule);
        const Outcome written =
            korvel_cli({"maze", "coloured.txt", "walk.z80", "--map", "maze.txt", "--edges", rule}, maze.wall);
        ASSERT_EQ(written.exit_code, 0) << written.err;
        for (const Timing& timing : timings) {
            SCOPED_TRACE(timing.name);
            Z80Machine machine;
            fixture::load_snapshot(machine, fixture::read_snapshot(maze.wall / "walk.z80"));
            timing.apply(machine);
            expect_walk(machine, {&coloured}, maze.map, {maze.map.start}, walk, {.edges = edges});
        }
    }
}

// What the walk cannot be written from is refused before anything runs, and nothing is written.
TEST(MazeWalk, RefusedLinesWriteNothing)
{
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"maze", "straight.txt"},
         "После команды «maze» нужны файл листинга и файл для Spectrum (.tap, .tzx, .z80, .sna, .szx)."},
        {{"maze", "straight.txt", "walk.bin", "--map", "maze.txt"},
         "walk.bin»: формат для Spectrum узнаётся по расширению"},
        {{"maze", "straight.txt", "walk.tap"}, "Команде «maze» нужна карта лабиринта: --map ФАЙЛ."},
        {{"maze", "straight.txt", "walk.tap", "--map", "maze.txt", "--mirror", "x"},
         "Параметр --mirror: «x» — в лабиринте прямой набор дорисовывается только через средний столбец"},
        {{"maze", "straight.txt", "walk.tap", "--map", "maze.txt", "--facing", "se"},
         "Параметр --facing: «se» — диагональное направление, для него нужен диагональный листинг"},
        {{"maze", "straight.txt", "walk.tap", "--map", "maze.txt", "--at", "4,2"},
         "Параметр --at: «4,2» — на этой клетке карты «"},
        {{"maze", "straight.txt", "walk.tap", "--map", "maze.txt", "--frame", "f.png"},
         "Параметр --frame относится к команде «scene ЛИСТИНГ», а её в строке нет."},
        {{"maze", "straight.txt", "walk.tap", "--map", "missing.txt"}, "missing.txt"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        MazeFolder maze;
        const Outcome outcome = korvel_cli(c.arguments, maze.wall);
        EXPECT_EQ(outcome.exit_code, 1) << name;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << name << '\n' << outcome.err;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(maze.wall.path()), {}), 3) << name;
    }
}

// The walk's program as the refusal counts it: the engine's table of entries and its code, and the
// walk.
std::size_t walk_program_size(const FrameBuild& build)
{
    const MazeProgram walk = maze_program(build);
    return engine_layout::table_size + engine_code_size(build) + walk.bytes.size();
}

// The brick face's sets made with the settings the program starts with do not fit together: the
// message gives each part, the listings' bytes being the entries a game draws of the two listings,
// and no file of any format is written.
TEST(MazeWalk, SetsThatDoNotFitAreRefusedWithEachPartsSize)
{
    WorkFolder wall;
    make_brick_sets(wall, {});
    const Listing straight = read_listing(wall / "sprites90.txt");
    const Listing diagonal = read_listing(wall / "sprites45.txt");
    const MazeMap map = read_maze_map(wall / "maze.txt");
    const FrameBuild build = frame_build({&straight, &diagonal}, Edges::replace);
    ASSERT_FALSE(build.attributes);
    const std::size_t program = walk_program_size(build);
    const std::size_t map_size = engine_map(map).size();
    const FrameTables tables =
        fitting_frame_tables({&straight, &diagonal}, build, Edges::replace, Cover::outline, 24017,
                             std::uint16_t(0xE500 - program + engine_layout::table_size - map_size));
    // The listings' 26,194 and 19,205 bytes without their 54 and 35 count bytes, the 256 entries of
    // S902F0 past its byte count and the 88 of S901F0, the player's own square, of ten bytes each.
    ASSERT_EQ(tables.listings_size, 26194u + 19205u - 54 - 35 - 10 * (256 + 88));
    ASSERT_EQ(map_size, 7 + 10u * 2) << "the header, and 12 squares a row take two bytes";
    const std::size_t total = program + build.buffer_size() + map_size + tables.index_size + tables.listings_size;
    for (const char* extension : spectrum_extensions_written) {
        const std::string file = std::string("walk") + extension;
        const Outcome refused = korvel_cli({"maze", "sprites90.txt", QString::fromStdString(file), "--diagonal-set",
                                            "sprites45.txt", "--map", "maze.txt"},
                                           wall);
        EXPECT_EQ(refused.exit_code, 1);
        EXPECT_NE(refused.err.find("korvel-cli: Лабиринт с листингом «" + (wall / "sprites90.txt").string()
                                   + "» не помещается в память Spectrum: программе с отрисовкой кадра нужно "
                                   + std::to_string(program) + " байт, буферу кадра 6912, карте 27, указателю видов "
                                   + std::to_string(tables.index_size) + ", байтам листингов 41870 — всего "
                                   + std::to_string(total) + ", а от адреса 24000 до конца памяти свободно 41536.\n"),
                  std::string::npos)
            << refused.err;
        EXPECT_FALSE(std::filesystem::exists(wall / file)) << file;
    }
}

// With its straight set halved by --reduce-y and completed by --mirror y, the brick face's sets fit
// together under replace and walk as the composer draws them with the walls' covers, and with
// --cover entries as before covers, the straight set mirrored, the diagonal one as written; and the
// README's screenshot of the walk in Fuse shows it so.
TEST(MazeWalk, HalvedStraightSetWalks)
{
    WorkFolder wall;
    make_brick_sets(wall, {});
    const Listing half = read_listing(wall / "half/sprites90.txt");
    const Listing diagonal = read_listing(wall / "sprites45.txt");
    const MazeMap map = read_maze_map(wall / "maze.txt");
    ASSERT_EQ(map.start, (Standpoint{{1, 1}, Facing::e}));
    const FrameSources sources{&half, &diagonal, true};
    ASSERT_NE(compose_frame(sources, map, map.start, Edges::replace, Cover::outline),
              compose_frame(sources, map, map.start, Edges::or_edges, Cover::outline))
        << "the rules draw the start alike";
    const Step walk[] = {
        {"Q: east along the top corridor", keys::q, {{{2, 1}, Facing::e}}},
        {"P: south-east, the diagonal set", keys::p, {{{2, 1}, Facing::se}}},
        {"Q into the wall south-east", keys::q, {{{2, 1}, Facing::se}}},
        {"O: east again", keys::o, {{{2, 1}, Facing::e}}},
    };
    // Under or the pair takes 76 bytes more than a 48K has (the size table of docs/maze.md); the
    // frame renderer's tests draw it under or.
    const FrameRules rules[] = {{Edges::replace, Cover::outline}, {Edges::replace, Cover::entries}};
    for (const FrameRules& rule : rules) {
        const QString edges = rule.edges == Edges::replace ? "replace" : "or";
        const QString cover = rule.cover == Cover::outline ? "outline" : "entries";
        SCOPED_TRACE((edges + ", " + cover).toStdString());
        const Outcome written =
            korvel_cli({"--quiet", "maze", "half/sprites90.txt", "walk.z80", "--diagonal-set", "sprites45.txt",
                        "--mirror", "y", "--map", "maze.txt", "--edges", edges, "--cover", cover},
                       wall);
        ASSERT_EQ(written.exit_code, 0) << written.err;
        for (const Timing& timing : timings) {
            SCOPED_TRACE(timing.name);
            Z80Machine machine;
            fixture::load_snapshot(machine, fixture::read_snapshot(wall / "walk.z80"));
            timing.apply(machine);
            expect_walk(machine, sources, map, {map.start}, walk, rule);
        }
    }

    // docs/maze-walk-spectrum.png, taken in Fuse by docs/spectrum-screenshot.sh maze, after Q, Q,
    // P and N.
    fixture::expect_fuse_screenshot(source_dir / "docs/maze-walk-spectrum.png",
                                    expected_screen(sources, map, {{{3, 1}, Facing::se}, "X 3 Y 1 SE"}));
}

// Walls of two faces: the brick face on "#", the brick face inverted on "A", each square drawn
// with its own face's views, by the tape's and the snapshot's walk alike.
TEST(MazeWalk, WallsOfTwoFacesWalk)
{
    WorkFolder wall;
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
    std::filesystem::create_directory(wall / "inverted");
    for (const QStringList& line : {QStringList{"import", "brick.bmp", "--levels-deep", "4", "straight"},
                                    QStringList{"-C", "inverted", "import", "../brick.bmp", "--levels-deep", "4",
                                                "--invert", "straight"}}) {
        const Outcome made = korvel_cli(QStringList{"--quiet"} + line, wall);
        ASSERT_EQ(made.exit_code, 0) << made.err;
    }
    write_bytes(wall / "faces.txt", "#######\n#A...A#\n#.#A#.#\n#..>..#\n#A.#.A#\n#######\n");
    const Listing brick = read_listing(wall / "sprites90.txt");
    const Listing inverted = read_listing(wall / "inverted/sprites90.txt");
    const FrameSources sources{&brick, nullptr, false, {{.face = 2, .straight = &inverted, .diagonal = nullptr}}};
    const MazeMap map = read_maze_map(wall / "faces.txt");
    const Step walk[] = {
        {"Q: east", keys::q, {{{4, 3}, Facing::e}}},
        {"O: north", keys::o, {{{4, 3}, Facing::n}}},
        {"Q into the wall north", keys::q, {{{4, 3}, Facing::n}}},
        {"O: west", keys::o, {{{4, 3}, Facing::w}}},
        {"Q: west", keys::q, {{{3, 3}, Facing::w}}},
        {"A: back east", keys::a, {{{4, 3}, Facing::w}}},
    };
    for (const char* file : {"walk.tap", "walk.z80"}) {
        SCOPED_TRACE(file);
        const Outcome written =
            korvel_cli({"--quiet", "maze", "sprites90.txt", file, "--map", "faces.txt", "--wall", "A:inverted/sprites90.txt"},
                       wall);
        ASSERT_EQ(written.exit_code, 0) << written.err;
        Z80Machine machine;
        if (std::string_view(file).ends_with(".z80")) {
            fixture::load_snapshot(machine, fixture::read_snapshot(wall / file));
        } else {
            const WalkTape tape = read_walk_tape(wall / file);
            ASSERT_EQ(tape.blocks.size(), 6u);
            load_walk_tape(machine, tape);
        }
        expect_walk(machine, sources, map, {map.start}, walk, {Edges::replace, Cover::outline});
    }
}

// The tables from 24000 and the program may fill the memory up to the frame buffer and no further:
// a set that fits exactly is written and walks, one byte more (a map one row longer) is refused with
// its size. The tables that skip no run behind a nearer view are the smallest, and the ones that
// decide.
TEST(MazeWalk, SetMustFitBelowTheFrameBuffer)
{
    // Five views straight ahead, 700 entries each over distinct cells but the last, of `last`
    // entries, with word counts that a game reads whole; a map one square wide, `rows` long, one
    // byte a row.
    const std::vector<std::string> names = {"S902F0", "S903F0", "S904F0", "S905F0", "S906F0"};
    const auto listing_text = [&](int last) {
        std::string text;
        long long total = 0;
        for (const std::string& name : names) {
            const int count = name == names.back() ? last : 700;
            text += name + "\r\nDEFW " + std::to_string(count) + "\r\n";
            for (int i = 0; i < count; ++i)
                text += "DEFB 128+" + std::to_string(i / 32) + ',' + std::to_string(i % 32) + ", 1,2,3,4,5,6,7,"
                    + std::to_string(i & 255) + "\r\n";
            text += "\r\n";
            total += 2 + 10 * count;
        }
        return text + fixture::total_line(total);
    };
    const auto map_text = [](int rows) {
        std::string text = "^\n";
        for (int row = 1; row < rows; ++row)
            text += ".\n";
        return text;
    };
    const auto block_size = [&](int last, int rows) {
        const Listing listing = parse_listing(listing_text(last), "cells.txt");
        const MazeMap map = parse_maze_map(map_text(rows), "maze.txt");
        return walk_program_size(FrameBuild{}) + engine_map(map).size() +
               frame_tables({&listing}, FrameBuild{}, Edges::replace, Cover::outline, 24017, no_skipped_runs)
                   .bytes.size();
    };
    // Ten bytes an entry, then a byte a row; the index of the views need not grow with the entries
    // as they do, so the last view is shortened until the map's rows make up the rest.
    const std::size_t room = 41536 - FrameBuild{}.buffer_size();
    int last = 1 + int((room - block_size(1, 1)) / 10);
    while (block_size(last, 1) > room)
        --last;
    const int rows = 1 + int(room - block_size(last, 1));
    ASSERT_LE(last, 768);
    ASSERT_LE(rows, 64);
    ASSERT_EQ(block_size(last, rows), room);

    WorkFolder wall;
    write_bytes(wall / "cells.txt", listing_text(last));
    write_bytes(wall / "full.txt", map_text(rows));
    write_bytes(wall / "over.txt", map_text(rows + 1));
    const Outcome full = korvel_cli({"maze", "cells.txt", "full.sna", "--map", "full.txt"}, wall);
    ASSERT_EQ(full.exit_code, 0) << full.err;
    const fixture::Snapshot snapshot = fixture::read_snapshot(wall / "full.sna");
    const Listing listing = read_listing(wall / "cells.txt");
    const MazeMap map = read_maze_map(wall / "full.txt");
    for (const Timing& timing : timings) {
        Z80Machine machine;
        fixture::load_snapshot(machine, snapshot);
        timing.apply(machine);
        machine.run_frames(20);  // the first frame reads all 3,500 entries
        EXPECT_TRUE(shows(machine, compose_frame({&listing}, map, map.start, Edges::replace, Cover::outline)))
            << timing.name;
    }

    const Outcome over = korvel_cli({"maze", "cells.txt", "over.sna", "--map", "over.txt"}, wall);
    EXPECT_EQ(over.exit_code, 1);
    EXPECT_NE(over.err.find("— всего 41537, а от адреса 24000 до конца памяти свободно 41536."), std::string::npos)
        << over.err;
    EXPECT_FALSE(std::filesystem::exists(wall / "over.sna"));
}

}  // namespace
}  // namespace korvel
