#include <gtest/gtest.h>

#include <algorithm>

#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "scene/frame.h"
#include "tests/brick_listings.h"
#include "tests/cli_runner.h"
#include "tests/cover_frames.h"
#include "tests/frame_machine.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::FrameMachine;
using fixture::korvel_cli;
using fixture::WorkFolder;


using fixture::brick_listing;
constexpr std::string_view maze = fixture::walls_of_every_kind;
const MapSquare squares[] = {{2, 5}, {0, 0}, {5, 2}, {9, 5}, {3, 2}, {7, 0}};

// The machines the frames are drawn on: the ideal Z80, and the contended 48K with each frame started
// at the next of a few T-states of the TV frame: the interrupt, the screen's first contended
// T-state, the middle of the screen, below it.
enum class Timing { ideal, contended };
constexpr std::uint32_t contended_starts[] = {0, 14335, 30000, 60000};

std::string timing_name(Timing timing) { return timing == Timing::ideal ? "ideal" : "contended"; }
std::string rules_name(Edges edges, Cover cover)
{
    return std::string(edges == Edges::replace ? "replace" : "or") + (cover == Cover::entries ? ", entries" : ", outline");
}

// The rules and machines the frames are drawn under: each cover on the ideal Z80, and the walk's
// outline on the contended 48K too (the cover changes what is drawn, contention only when).
const struct Setting {
    Cover cover;
    Timing timing;
} settings[] = {{Cover::entries, Timing::ideal}, {Cover::outline, Timing::ideal}, {Cover::outline, Timing::contended}};

// The frame at the standpoint on the machine, started at the next T-state of contended_starts on
// the contended one.
bool render(FrameMachine& machine, Timing timing, Standpoint standpoint, std::size_t& frames)
{
    machine.machine.set_contention(timing == Timing::contended);
    if (timing == Timing::contended)
        machine.machine.set_frame_t_state(contended_starts[frames % std::size(contended_starts)]);
    ++frames;
    return machine.render(standpoint);
}

// Every square of the table and every facing, one frame after another on one machine, each
// screen after render_frame returns equal to the composer's, and so was the buffer when
// render_frame first wrote to the screen.
void expect_frames_as_composed(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                               std::span<const MapSquare> at, bool diagonal_facings, Timing timing,
                               fixture::SpectrumModel model = fixture::SpectrumModel::spectrum_48k)
{
    FrameMachine machine(sources, map, edges, cover, model);
    std::size_t frames = 0;
    for (const MapSquare square : at)
        for (int f = 0; f < 8; ++f) {
            const Facing facing = Facing(f);
            if (is_diagonal(facing) && !diagonal_facings)
                continue;
            ASSERT_TRUE(render(machine, timing, {square, facing}, frames))
                << square.x << ',' << square.y << " facing " << f;
            const SpectrumScreen expected = compose_frame(sources, map, {square, facing}, edges, cover);
            const std::span<const std::uint8_t, 6912> screen = machine.machine.screen();
            const auto first = std::ranges::mismatch(screen, expected).in1 - screen.begin();
            EXPECT_EQ(first, 6912) << "at " << square.x << ',' << square.y << " facing " << f
                                   << ", first differing byte " << first;
            EXPECT_TRUE(machine.buffered_before_screen_write() == expected)
                << "the screen written before the whole frame stood in the buffer, at " << square.x << ','
                << square.y << " facing " << f;
        }
}

// Sets a test draws, named for its trace.
struct NamedSources {
    const char* name;
    FrameSources sources;
};

// expect_frames_as_composed for each case under both rules and every setting, the diagonal
// facings where the case has a diagonal set.
void expect_cases_as_composed(std::span<const NamedSources> cases, const MazeMap& map, std::span<const MapSquare> at)
{
    for (const NamedSources& c : cases)
        for (const Edges edges : {Edges::replace, Edges::or_edges})
            for (const Setting& run : settings) {
                SCOPED_TRACE(std::string(c.name) + ", " + rules_name(edges, run.cover) + ", " + timing_name(run.timing));
                expect_frames_as_composed(c.sources, map, edges, run.cover, at, c.sources.diagonal != nullptr,
                                          run.timing);
            }
}

TEST(FrameRenderer, DrawsTheComposersFramesOfTheBrickSets)
{
    const Listing straight = brick_listing({"straight"}, "sprites90.txt");
    const Listing diagonal = brick_listing({"diagonal"}, "sprites45.txt");
    const Listing shallow_straight = brick_listing({"--levels-deep", "2", "straight"}, "sprites90.txt");
    const Listing shallow_diagonal = brick_listing({"--levels-deep", "5", "diagonal"}, "sprites45.txt");
    const Listing reduced = brick_listing({"--reduce-y", "straight"}, "sprites90.txt");
    const Listing wide = brick_listing({"--wide-counts", "straight"}, "sprites90.txt");
    const Listing coloured = brick_listing({"--attributes", "straight"}, "sprites90.txt");
    const Listing shallow_coloured = brick_listing({"--attributes", "--levels-deep", "4", "diagonal"}, "sprites45.txt");
    ASSERT_EQ(wide.counts, CountWidth::word);
    ASSERT_TRUE(coloured.has_attributes);
    const MazeMap map = parse_maze_map(maze, "maze.txt");
    const NamedSources cases[] = {
        {"full straight", {&straight, nullptr, false}},
        {"full diagonal", {&shallow_straight, &diagonal, false}},
        {"reduced straight mirrored, diagonal", {&reduced, &shallow_diagonal, true}},
        {"full straight with attributes", {&coloured, nullptr, false}},
        {"reduced straight mirrored, diagonal with attributes", {&reduced, &shallow_coloured, true}},
        {"word counts", {&wide, nullptr, false}},
    };
    expect_cases_as_composed(cases, map, squares);
}

// Walls of several faces: the brick face on "#", the brick face inverted on "A" and "D". "D" is
// face 5, so the engine's map takes four bits a square. Every frame is the composer's, each square
// drawn with its own face's views, the faces' pieces of one square passed over but for the face it
// holds.
TEST(FrameRenderer, DrawsEachSquareWithItsOwnFacesViews)
{
    const auto both = [](const QStringList& settings, const char* file) {
        return std::pair(brick_listing(settings, file), brick_listing(QStringList{"--invert"} + settings, file));
    };
    const auto [straight, inverted] = both({"--levels-deep", "4", "straight"}, "sprites90.txt");
    const auto [reduced, reduced_inverted] = both({"--reduce-y", "straight"}, "sprites90.txt");
    const auto [shallow, shallow_inverted] = both({"--levels-deep", "2", "straight"}, "sprites90.txt");
    const auto [diagonal, diagonal_inverted] = both({"--levels-deep", "2", "diagonal"}, "sprites45.txt");
    const MazeMap map = parse_maze_map("#######\n#A.#..#\n#..D.A#\n#.^..D#\n#A.#..#\n#######\n", "faces.txt");
    const MapSquare at[] = {{2, 3}, {4, 2}, {2, 1}};
    const auto faces = [](const Listing& straight_face, const Listing* diagonal_face) {
        return std::vector<FaceListings>{{.face = 2, .straight = &straight_face, .diagonal = diagonal_face},
                                         {.face = 5, .straight = &straight_face, .diagonal = diagonal_face}};
    };
    const NamedSources cases[] = {
        {"straight", {&straight, nullptr, false, faces(inverted, nullptr)}},
        {"reduced straight mirrored", {&reduced, nullptr, true, faces(reduced_inverted, nullptr)}},
        {"straight and diagonal", {&shallow, &diagonal, false, faces(shallow_inverted, &diagonal_inverted)}},
    };
    expect_cases_as_composed(cases, map, at);
}

// On the 128K, its memory paged as it starts, and in its own TV frame, the same frames.
TEST(FrameRenderer, DrawsTheComposersFramesOnThe128K)
{
    const Listing straight = brick_listing({"straight"}, "sprites90.txt");
    const MazeMap map = parse_maze_map(maze, "maze.txt");
    for (const Edges edges : {Edges::replace, Edges::or_edges})
        for (const Setting& run : settings) {
            SCOPED_TRACE(rules_name(edges, run.cover) + ", " + timing_name(run.timing));
            expect_frames_as_composed({&straight, nullptr, false}, map, edges, run.cover, squares, false, run.timing,
                                      fixture::SpectrumModel::spectrum_128k);
        }
}

// A listing written by hand: each view a list of entries "class row column byte [attribute]",
// every line of a cell that byte.
struct CraftedEntry {
    int entry_class;
    int row;
    int column;
    int byte;
    int attribute = -1;
};
Listing crafted(const std::vector<std::pair<std::string, std::vector<CraftedEntry>>>& views,
                const std::string& count_keyword = "DEFB")
{
    std::string text;
    for (const auto& [name, entries] : views) {
        text += name + "\n" + count_keyword + " " + std::to_string(entries.size()) + "\n";
        for (const CraftedEntry& entry : entries) {
            text += "DEFB " + std::to_string(entry.entry_class) + "+" + std::to_string(entry.row) + ","
                    + std::to_string(entry.column) + ",";
            if (entry.attribute >= 0)
                text += std::to_string(entry.attribute) + ",";
            for (int line = 0; line < 8; ++line)
                text += std::to_string(entry.byte) + (line < 7 ? "," : "\n");
        }
        text += "\n";
    }
    return parse_listing(text + fixture::total_line(0), "crafted.txt");
}

// `count` entries, one a cell from the top left, of alternating classes.
std::vector<CraftedEntry> cells_from_top(int count, int byte)
{
    std::vector<CraftedEntry> entries;
    for (int i = 0; i < count; ++i)
        entries.push_back({i % 3 == 0 ? 64 : 128, i / 32, i % 32, (byte ^ i) & 0xFF});
    return entries;
}

// Cases the brick sets do not hold: two entries of a square in one cell (of one view, or of an F
// view and its mirror image), counts that a byte cuts, word counts of more than 256 entries,
// attributes under or, a mirrored set with attributes, a square drawn in more runs than a piece
// of the index holds (32 single cells between runs of 16 that the nearer view covers).
TEST(FrameRenderer, DrawsTheComposersFramesOfCraftedListings)
{
    const std::vector<CraftedEntry> front_twice = {
        {128, 5, 5, 0xF0}, {64, 5, 6, 0x3C}, {64, 5, 5, 0x0F}, {192, 5, 6, 0x81}};
    const Listing repeated = crafted({
        {"S903F0", {{128, 5, 5, 0xAA}, {64, 5, 6, 0x55}, {128, 6, 6, 0x18}}},
        {"S902F0", front_twice},
        {"S902L1", {{64, 4, 3, 0x66}, {128, 5, 4, 0x99}}},
        {"S901L1", {{192, 5, 4, 0x42}}},
    });
    const Listing mirrored_front = crafted({
        {"S902F0", {{128, 3, 14, 0xC0}, {64, 3, 17, 0x0F}, {128, 4, 16, 0x81}}},
        {"S902L1", {{64, 3, 2, 0x80}, {128, 3, 29, 0x01}}},
        {"S903F0", {{64, 3, 14, 0xFF}, {64, 3, 15, 0xFF}, {64, 3, 16, 0xFF}}},
    });
    const Listing byte_counts = crafted({{"S902F0", cells_from_top(257, 0x5A)}, {"S903F0", cells_from_top(256, 0x3C)},
                                         {"S904F0", cells_from_top(300, 0x11)}});
    const Listing word_counts = crafted({{"S902F0", cells_from_top(40, 0x5A)}, {"S903F0", cells_from_top(513, 0x3C)},
                                         {"S903L1", cells_from_top(256, 0x77)}},
                                        "DEFW");
    std::vector<CraftedEntry> coloured_left = {{128, 2, 1, 0x81, 7}, {64, 2, 2, 0xFF, 15}, {192, 2, 3, 0x18, 71}};
    const Listing coloured = crafted({
        {"S903F0", {{64, 2, 1, 0x0F, 40}, {64, 2, 2, 0xF0, 41}, {64, 2, 3, 0xFF, 42}, {128, 2, 28, 0x33, 43}}},
        {"S902L1", coloured_left},
        {"S902F0", {{128, 2, 15, 0x24, 5}}},
        {"S452F0", {{64, 0, 0, 0x11, 9}}},
    });
    std::vector<CraftedEntry> covering;
    for (const CraftedEntry& entry : cells_from_top(32 * 17, 0x24))
        if ((32 * entry.row + entry.column) % 17 < 16)
            covering.push_back({64, entry.row, entry.column, entry.byte});
    const Listing gaps = crafted({{"S902F0", covering}, {"S903F0", cells_from_top(32 * 17, 0x99)}}, "DEFW");
    const MazeMap map = parse_maze_map("#.#.#\n.....\n#.^.#\n#...#\n", "crafted.txt");
    const MapSquare at[] = {{2, 2}, {1, 3}, {3, 1}};
    const NamedSources cases[] = {
        {"two entries in one cell", {&repeated, &repeated, false}},
        {"an F view meeting its mirror image", {&mirrored_front, nullptr, true}},
        {"byte counts", {&byte_counts, nullptr, false}},
        {"word counts", {&word_counts, nullptr, false}},
        {"word counts mirrored", {&word_counts, nullptr, true}},
        {"attributes", {&coloured, &coloured, false}},
        {"attributes mirrored", {&coloured, &repeated, true}},
        {"more runs than a piece holds", {&gaps, nullptr, false}},
    };
    expect_cases_as_composed(cases, map, at);
}

// The frames worked out by hand that show what a cover hides, as the renderer draws them.
TEST(FrameRenderer, DrawsTheHandWorkedCovers)
{
    for (const fixture::CoverCase& c : fixture::cover_cases())
        for (const fixture::CoverFrame& frame : c.frames) {
            SCOPED_TRACE(c.name + ", " + rules_name(frame.edges, frame.cover));
            FrameMachine machine({&c.listing, nullptr, c.mirror_y}, fixture::cover_map(), frame.edges, frame.cover);
            ASSERT_TRUE(machine.render(fixture::cover_map().start));
            EXPECT_TRUE(std::ranges::equal(machine.machine.screen(), frame.expected));
        }
}

// The square of a map, outside it a wall, as map_wall answers for coordinates held in bytes.
TEST(FrameRenderer, MapWallReadsTheMapBits)
{
    const Listing listing = crafted({{"S902F0", {{64, 0, 0, 0xFF}}}});
    // Eleven columns: a row takes two bytes.
    const MazeMap map = parse_maze_map("#.........#\n"
                                       ".#.......#.\n"
                                       "..^.....#..\n",
                                       "walls.txt");
    FrameMachine machine({&listing, nullptr, false}, map, Edges::replace, Cover::outline);
    const struct {
        std::uint8_t x;
        std::uint8_t y;
        int value;
    } cases[] = {
        {0, 0, 1},    {1, 0, 0},   {10, 0, 1},  {9, 0, 0},  {1, 1, 1},  {9, 1, 1},
        {8, 2, 1},    {7, 2, 0},   {2, 2, 0},  {10, 2, 0}, {11, 0, 1}, {0, 3, 1},
        {255, 1, 1},  {3, 255, 1},  {64, 1, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine.square(c.x, c.y), c.value) << int(c.x) << ',' << int(c.y);
}

// With several faces a square holds its face in four bits here ("D" is 5), in eight where the map
// has a "Z" (27): wall answers it (a square outside the map is a "#"), set_wall writes it and
// leaves the squares beside it, and the next frame draws the square with its new face's views.
TEST(FrameRenderer, MapWallReadsAndWritesTheFaces)
{
    const Listing main = crafted({{"S902F0", {{64, 0, 0, 0xFF}}}});
    const Listing other = crafted({{"S902F0", {{64, 0, 1, 0x0F}}}});
    FrameSources sources{&main, nullptr, false, {}};
    for (const int face : {2, 3, 4, 5, 27})
        sources.other_faces.push_back({.face = face, .straight = &other, .diagonal = nullptr});
    for (const char* text : {"#A.D.\n.^B..\n", "#A.Z.\n.^C..\n"}) {
        SCOPED_TRACE(text);
        MazeMap map = parse_maze_map(text, "faces.txt");
        FrameMachine machine(sources, map, Edges::replace, Cover::outline);
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                EXPECT_EQ(machine.square(std::uint8_t(x), std::uint8_t(y)), map.face({x, y})) << x << ',' << y;
        EXPECT_EQ(machine.square(5, 0), main_face);
        EXPECT_EQ(machine.square(255, 1), main_face);
        machine.set_square(1, 0, 4);  // "A" becomes "C"
        map.faces[1] = 4;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x)
                EXPECT_EQ(machine.square(std::uint8_t(x), std::uint8_t(y)), map.face({x, y})) << x << ',' << y;
        ASSERT_TRUE(machine.render(map.start));
        EXPECT_TRUE(std::ranges::equal(machine.machine.screen(),
                                       compose_frame(sources, map, map.start, Edges::replace, Cover::outline)));
    }
}

// The program ends where the buffer starts (E500h without attribute pages), above 7FFFh where a 48K
// does not slow it down. The work tables go right below it when the tables from 24000 leave room:
// the page copy (16 × 26 + 3 = 419 bytes) right below the program, the reversed bytes on the whole
// page below the copy's, and the tables right below those, the free memory below them; then the
// renderer writes nothing between the screen and the caller's stack, where the printer buffer and
// the system variables lie (5B00h to 5CCAh).
TEST(FrameRenderer, BuildsItsWorkTablesBelowTheProgramWhereTheyFit)
{
    // Code at 9C00h: the copy from 9A5Dh, the reversed bytes on page 99h's whole page below 9A00h,
    // so tables up to 9900h leave room for both; up to 9A5Dh (copy_high), or with bytes moved, for
    // the copy alone, the reversed bytes at 5B00h; beyond, both go below 24000.
    FrameTables tables;
    tables.copy_high = true;
    const FrameWorkspace high = frame_workspace(tables, 0x9900, 0x9C00, 419);
    EXPECT_EQ(high.reverse_page, 0x99);
    EXPECT_EQ(high.copy_at, 0x9A5D);
    const FrameWorkspace copy_only = frame_workspace(tables, 0x9901, 0x9C00, 419);
    EXPECT_EQ(copy_only.reverse_page, 0x5B);
    EXPECT_EQ(copy_only.copy_at, 0x9A5D);
    tables.moved_size = 150;
    EXPECT_EQ(frame_workspace(tables, 0x9900, 0x9C00, 419).moved_size, 150u);
    EXPECT_EQ(frame_workspace(tables, 0x9900, 0x9C00, 419).reverse_page, 0x5B);
    tables = {};
    const FrameWorkspace low = frame_workspace(tables, 0x9A5E, 0x9C00, 419);
    EXPECT_EQ(low.reverse_page, 0x5B);
    EXPECT_EQ(low.copy_at, 0x5C00);

    const Listing listing = crafted({{"S902L1", {{64, 3, 4, 0xF0}}}, {"S902F0", {{64, 3, 14, 0x0F}}}});
    const MazeMap walled = parse_maze_map("^", "walled.txt");
    const FrameSources sources{&listing, nullptr, true};
    FrameMachine machine(sources, walled, Edges::replace, Cover::outline);
    EXPECT_EQ(machine.places().code + machine.code_size(), 0xE500u);
    EXPECT_EQ(machine.places().copy, 0xE500 - machine.code_size() - 8 - 419) << "below the map's 8 bytes";
    EXPECT_EQ(machine.places().reverse_page, machine.places().copy / 256 - 1);
    EXPECT_EQ(machine.tables_address(), machine.places().origin + 17) << "after the engine's table of entries";
    EXPECT_EQ(machine.tables_address() + machine.tables().bytes.size(), machine.places().reverse_page * 256u)
        << "the tables end at the reversed bytes";
    for (int address = 0x5B00; address < 0x5D00; ++address)
        machine.machine.poke(std::uint16_t(address), 0xA5);
    ASSERT_TRUE(machine.render({walled.start.square, Facing::n}));
    for (int address = 0x5B00; address < 0x5D00; ++address)
        ASSERT_EQ(machine.machine.peek(std::uint16_t(address)), 0xA5) << std::hex << address;
    EXPECT_TRUE(std::ranges::equal(machine.machine.screen(),
                                   compose_frame(sources, walled, {walled.start.square, Facing::n}, Edges::replace,
                                                 Cover::outline)));
}

// Tables that end too high for the page copy below the engine's code, but not by more than the
// copy's 419 bytes: the packer puts the entries of the farthest square (S907F0, 15 entries) last,
// where the copy goes, addressed from 5C00h; the first frame moves them there and builds the copy in
// their place and the reversed bytes at 5B00h. The frames are the composer's.
TEST(FrameRenderer, MovesTheFarthestEntriesBelow24000ForItsPageCopy)
{
    const MazeMap corridor = parse_maze_map(".\n.\n.\n.\n.\n.\n^\n", "corridor.txt");
    const auto listing_of_size = [](int entries_of_s906) {
        return crafted({{"S902F0", cells_from_top(768, 0x11)}, {"S903F0", cells_from_top(768, 0x22)},
                        {"S904F0", cells_from_top(768, 0x33)}, {"S905F0", cells_from_top(768, 0x44)},
                        {"S906F0", cells_from_top(entries_of_s906, 0x55)}, {"S907F0", cells_from_top(15, 0x66)},
                        {"S902L1", cells_from_top(3, 0x77)}},
                       "DEFW");
    };
    const Listing small = listing_of_size(0);
    const FrameMachine first({&small, nullptr, false}, corridor, Edges::replace, Cover::entries);
    ASSERT_EQ(first.tables().moved_size, 0u);
    const std::uint16_t copy_high = std::uint16_t(first.places().code - 7 - 7 - 419);  // below the map's 14 bytes
    // Ten bytes an entry: S906F0 takes the room up to the copy from the tables' lowest place, after
    // the engine's table at 24000, and 60 bytes more.
    const int entries = int(copy_high - (24000 + 17) - first.tables().bytes.size() + 60) / 10;
    const Listing listing = listing_of_size(entries);
    const FrameSources sources{&listing, nullptr, false};
    FrameMachine machine(sources, corridor, Edges::replace, Cover::entries);
    const FrameTables& tables = machine.tables();
    ASSERT_EQ(tables.moved_size, 150u);
    ASSERT_EQ(tables.bytes.size(), std::size_t(copy_high + 150 - machine.tables_address()));
    EXPECT_EQ(machine.places().copy, copy_high);
    EXPECT_EQ(machine.places().reverse_page, 0x5B);
    const std::vector<std::uint8_t> moved(tables.bytes.end() - 150, tables.bytes.end());
    for (const Facing facing : {Facing::n, Facing::s, Facing::n}) {
        ASSERT_TRUE(machine.render({corridor.start.square, facing}));
        EXPECT_TRUE(std::ranges::equal(machine.machine.screen(),
                                       compose_frame(sources, corridor, {corridor.start.square, facing},
                                                     Edges::replace, Cover::entries)));
    }
    for (std::size_t i = 0; i < moved.size(); ++i)
        ASSERT_EQ(machine.machine.peek(std::uint16_t(0x5C00 + i)), moved[i]) << i;
    EXPECT_EQ(machine.machine.peek(copy_high), 0x31) << "LD SP,nn: the copy's first batch";
    EXPECT_EQ(machine.machine.peek(0x5B01), 0x80) << "1 reversed";
    EXPECT_EQ(machine.machine.peek(0x5B0F), 0xF0) << "0Fh reversed";
}

// The tables go up from 24000, where a 48K's ULA slows every read, to 8000h and beyond, where it
// slows none: the farthest squares' entries lie lowest, the nearest squares' highest and the index
// above them all, so that what every frame reads lies high.
TEST(FrameRenderer, LaysTheFarthestSquaresEntriesLowest)
{
    const MazeMap corridor = parse_maze_map(".\n.\n.\n.\n.\n.\n^\n", "corridor.txt");
    const Listing listing = crafted({{"S902F0", cells_from_top(20, 0x11)}, {"S904F0", cells_from_top(20, 0x33)},
                                     {"S907F0", cells_from_top(20, 0x66)}},
                                    "DEFW");
    const FrameMachine machine({&listing, nullptr, false}, corridor, Edges::replace, Cover::entries);
    const std::vector<std::uint8_t>& bytes = machine.tables().bytes;
    // Where the view's first entry lies: its eight lines are the byte given.
    const auto first_entry = [&bytes](std::uint8_t line) {
        const std::vector<std::uint8_t> lines(8, line);
        return std::size_t(std::ranges::search(bytes, lines).begin() - bytes.begin());
    };
    EXPECT_LT(first_entry(0x66), first_entry(0x33));
    EXPECT_LT(first_entry(0x33), first_entry(0x11));
    EXPECT_LT(first_entry(0x11), bytes.size());
    const std::size_t straight_set = bytes[frame_tables_layout::straight_set] |
                                     bytes[frame_tables_layout::straight_set + 1] << 8;
    EXPECT_GT(straight_set - machine.tables_address(), first_entry(0x11)) << "the index above the entries";
}

// Without a diagonal set a diagonal facing has nothing to draw: the frame is the cleared screen.
TEST(FrameRenderer, WithoutADiagonalSetADiagonalFacingShowsACleanScreen)
{
    const Listing listing = crafted({{"S902F0", {{64, 3, 4, 0xFF}}}, {"S452F0", {{64, 5, 6, 0xFF}}}});
    const MazeMap walled = parse_maze_map("^", "walled.txt");
    FrameMachine machine({&listing, nullptr, false}, walled, Edges::replace, Cover::outline);
    ASSERT_TRUE(machine.render({walled.start.square, Facing::n}));
    EXPECT_EQ(machine.machine.screen()[bitmap_offset(24, 4)], 0xFF);
    ASSERT_TRUE(machine.render({walled.start.square, Facing::ne}));
    EXPECT_TRUE(std::ranges::equal(machine.machine.screen(), cleared_screen()));
}

// The corridor of the speed goal (the j = ±1 squares of every level walls, nothing else) with the
// full brick straight set, and the frames around it, many times over: a frame after itself, after
// others, and after the tags that mark the cells have gone round.
TEST(FrameRenderer, DrawsTheCorridorFrameAgainAndAgain)
{
    const Listing straight = brick_listing({"straight"}, "sprites90.txt");
    std::string text;
    for (int y = 0; y < 6; ++y)
        text += "....#.#....\n";
    text += "....#^#....\n";
    const MazeMap corridor = parse_maze_map(text, "corridor.txt");
    std::size_t drawn = 0;
    for (const PlannedSquare& square : frame_plan({.straight = &straight}, ViewSet::straight))
        if (corridor.wall(planned_square({corridor.start.square, Facing::n}, square)))
            for (const FrameDraw& draw : square.draws)
                drawn += draw.view->drawn(straight.counts).size();
    EXPECT_EQ(drawn, 1011u);
    for (const Edges edges : {Edges::replace, Edges::or_edges})
        for (const Setting& run : settings) {
            SCOPED_TRACE(rules_name(edges, run.cover) + ", " + timing_name(run.timing));
            FrameMachine machine({&straight, nullptr, false}, corridor, edges, run.cover);
            std::size_t frames = 0;
            for (int frame = 0; frame < 300; ++frame) {
                const Standpoint standpoint{corridor.start.square, frame % 7 == 3 ? Facing::e : Facing::n};
                ASSERT_TRUE(render(machine, run.timing, standpoint, frames));
                const FrameSources sources{&straight, nullptr, false};
                if (frame < 4 || frame > 290) {
                    const SpectrumScreen expected = compose_frame(sources, corridor, standpoint, edges, run.cover);
                    EXPECT_TRUE(std::ranges::equal(machine.machine.screen(), expected)) << "frame " << frame;
                }
            }
        }
}

}  // namespace
}  // namespace korvel
