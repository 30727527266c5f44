// The engine's interface as a game takes it: the map a game keeps as data, the symbols of the
// entries and variables assembled by each assembler a listing is written for, and a C game
// compiled and linked by SDCC that calls a stand-in engine on the emulated Z80 — the calling
// convention proved end to end before the engine exists. Every address is worked out by hand from
// the table: JPs at origin + 0, 3, 6 and 9, the map's address at + 12, x, y and facing at + 14, 15, 16.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scene/maze_map.h"
#include "tests/assembler.h"
#include "tests/support.h"
#include "tests/toolchain.h"
#include "tests/z80_machine.h"
#include "zx/engine_map.h"
#include "zx/engine_symbols.h"

namespace korvel {
namespace {

using fixture::program;
using fixture::read_bytes;
using fixture::run_tool;
using fixture::WorkFolder;
using fixture::write_bytes;

// ---------------------------------------------------------------------------------------------
// The map.

struct MapCase {
    const char* name;
    std::string text;  // as a map file draws it
    std::vector<std::uint8_t> bytes;
};

void PrintTo(const MapCase& map_case, std::ostream* out)
{
    *out << map_case.name;
}

class EngineMap : public ::testing::TestWithParam<MapCase> {};

// Width, height, bytes a row, bits a square, start x, y and facing, then the rows from the north,
// column 0 in bit 7.
TEST_P(EngineMap, HoldsTheHeaderThenTheRowsOfSquares)
{
    const MazeMap map = parse_maze_map(GetParam().text, "maze.txt");
    EXPECT_EQ(engine_map(map), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Maps, EngineMap,
    ::testing::Values(
        MapCase{"five_by_three", "#####\n#.>.#\n#####\n", {5, 3, 1, 1, 2, 1, 2, 0xF8, 0x88, 0xF8}},
        // A row of eight fills its byte; one of nine takes two.
        MapCase{"eight_wide", "#......>\n", {8, 1, 1, 1, 7, 0, 2, 0x80}},
        MapCase{"nine_wide", "#########\n<.......#\n", {9, 2, 2, 1, 0, 1, 6, 0xFF, 0x80, 0x00, 0x80}},
        // Seventeen squares want three bytes, a row takes four: the engine finds a row by shifts.
        MapCase{"seventeen_wide", "v" + std::string(15, '.') + "#\n", {17, 1, 4, 1, 0, 0, 4, 0x00, 0x00, 0x80, 0x00}},
        MapCase{"thirty_three_wide", "^" + std::string(31, '.') + "#\n",
                {33, 1, 8, 1, 0, 0, 0, 0, 0, 0, 0, 0x80, 0, 0, 0}},
        MapCase{"sixty_four_wide", std::string(63, '#') + "<\n",
                {64, 1, 8, 1, 63, 0, 6, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        // A short line is floor to the map's width.
        MapCase{"short_line", "##\n#\n^.\n", {2, 3, 1, 1, 0, 2, 0, 0xC0, 0x80, 0x00}},
        // A square holds its face (1 "#", 2 "A" … 27 "Z") in the fewest bits that hold the map's
        // largest: two for "A", four for "D" (5), eight for "Z" (27).
        MapCase{"two_bits", "#A.>\n", {4, 1, 1, 2, 3, 0, 2, 0x60}},
        MapCase{"four_bits", "#D.<\n", {4, 1, 2, 4, 3, 0, 6, 0x15, 0x00}},
        MapCase{"eight_bits", "Z^\n", {2, 1, 2, 8, 1, 0, 0, 27, 0x00}}),
    [](const ::testing::TestParamInfo<MapCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// The symbol files.

TEST(EngineSymbols, ClassicSpellsEachNameWithEqu)
{
    const std::vector<EngineSymbolFile> files = engine_symbol_files("classic", 32768);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].name, "korvel_engine.inc");
    EXPECT_EQ(files[0].text,
              "korvel_origin EQU 32768\r\n"
              "korvel_use_map EQU 32768\r\n"
              "korvel_render EQU 32771\r\n"
              "korvel_wall EQU 32774\r\n"
              "korvel_set_wall EQU 32777\r\n"
              "korvel_map EQU 32780\r\n"
              "korvel_x EQU 32782\r\n"
              "korvel_y EQU 32783\r\n"
              "korvel_facing EQU 32784\r\n"
              "korvel_map_width EQU 0\r\n"
              "korvel_map_height EQU 1\r\n"
              "korvel_map_row_bytes EQU 2\r\n"
              "korvel_map_square_bits EQU 3\r\n"
              "korvel_map_start_x EQU 4\r\n"
              "korvel_map_start_y EQU 5\r\n"
              "korvel_map_start_facing EQU 6\r\n"
              "korvel_map_squares EQU 7\r\n");
}

TEST(EngineSymbols, OtherWordsWriteNothing)
{
    for (const char* word : {"bin", "pasmo", "", "C"})
        EXPECT_TRUE(engine_symbol_files(word, 32768).empty()) << word;
}

// Where each name must land for an engine assembled from the origin, worked out by hand.
struct EngineAddresses {
    std::uint16_t origin, use_map, render, wall, set_wall, map, x, y, facing;
};

constexpr EngineAddresses at_32768{0x8000, 0x8000, 0x8003, 0x8006, 0x8009, 0x800C, 0x800E, 0x800F, 0x8010};
// The table crosses a page: a high byte taken from the origin shows.
constexpr EngineAddresses at_45560{0xB1F8, 0xB1F8, 0xB1FB, 0xB1FE, 0xB201, 0xB204, 0xB206, 0xB207, 0xB208};

void PrintTo(const EngineAddresses& addresses, std::ostream* out)
{
    *out << addresses.origin;
}

// The bytes of the game every style's source spells: a CALL of each entry, a load of each
// variable, the origin into HL and each field of a map's header through IX.
std::string game_bytes(const EngineAddresses& at)
{
    std::string bytes;
    const auto instruction = [&bytes](std::initializer_list<std::uint8_t> opcode, std::uint16_t operand) {
        for (const std::uint8_t byte : opcode)
            bytes += char(byte);
        bytes += char(operand & 0xFF);
        bytes += char(operand >> 8);
    };
    instruction({0xCD}, at.use_map);
    instruction({0xCD}, at.render);
    instruction({0xCD}, at.wall);
    instruction({0xCD}, at.set_wall);
    instruction({0x2A}, at.map);  // LD HL,(nn)
    instruction({0x3A}, at.x);    // LD A,(nn)
    instruction({0x3A}, at.y);
    instruction({0x3A}, at.facing);
    instruction({0x21}, at.origin);  // LD HL,nn
    for (char field = 0; field < 8; ++field)
        bytes += std::string{char(0xDD), char(0x7E), field};  // LD A,(IX+d)
    return bytes;
}

// The game's calls and loads, spelled alike by every tool, indented for sjasmplus.
constexpr const char* calls_and_loads = R"(	call korvel_use_map
	call korvel_render
	call korvel_wall
	call korvel_set_wall
	ld hl,(korvel_map)
	ld a,(korvel_x)
	ld a,(korvel_y)
	ld a,(korvel_facing)
)";

// The rest as pasmo, sjasmplus, Debian's z80asm and GNU as spell it.
const std::string game_instructions = std::string(calls_and_loads) + R"(	ld hl,korvel_origin
	ld a,(ix+korvel_map_width)
	ld a,(ix+korvel_map_height)
	ld a,(ix+korvel_map_row_bytes)
	ld a,(ix+korvel_map_square_bits)
	ld a,(ix+korvel_map_start_x)
	ld a,(ix+korvel_map_start_y)
	ld a,(ix+korvel_map_start_facing)
	ld a,(ix+korvel_map_squares)
)";

// The game after a line that includes the symbols.
std::string game_including(const char* include)
{
    return std::string("\t") + include + " \"korvel_engine.inc\"\n" + game_instructions;
}

// sdasz80: a module that declares the names it takes from korvel_engine.s, and spells an
// immediate value and an index its own way.
const std::string sdas_game = R"(	.module game
	.globl korvel_origin, korvel_use_map, korvel_render, korvel_wall, korvel_set_wall
	.globl korvel_map, korvel_x, korvel_y, korvel_facing
	.globl korvel_map_width, korvel_map_height, korvel_map_row_bytes, korvel_map_square_bits
	.globl korvel_map_start_x, korvel_map_start_y, korvel_map_start_facing, korvel_map_squares
	.area _CODE
)" + std::string(calls_and_loads) + R"(	ld hl,#korvel_origin
	ld a,korvel_map_width(ix)
	ld a,korvel_map_height(ix)
	ld a,korvel_map_row_bytes(ix)
	ld a,korvel_map_square_bits(ix)
	ld a,korvel_map_start_x(ix)
	ld a,korvel_map_start_y(ix)
	ld a,korvel_map_start_facing(ix)
	ld a,korvel_map_squares(ix)
)";

class EngineSymbolsAssembled : public ::testing::TestWithParam<EngineAddresses> {
protected:
    // The folder with the symbol files of the syntax for the origin.
    std::filesystem::path write_symbols(const char* syntax)
    {
        const std::filesystem::path folder = work / syntax;
        std::filesystem::create_directory(folder);
        const std::vector<EngineSymbolFile> files = engine_symbol_files(syntax, GetParam().origin);
        EXPECT_FALSE(files.empty()) << syntax;
        for (const EngineSymbolFile& file : files)
            write_bytes(folder / file.name, file.text);
        return folder;
    }

    WorkFolder work;
};

TEST_P(EngineSymbolsAssembled, Pasmo)
{
    const std::filesystem::path folder = write_symbols("classic");
    write_bytes(folder / "game.asm", game_including("INCLUDE"));
    const fixture::Assembly game = fixture::assemble(folder / "game.asm");
    EXPECT_EQ(std::string(game.bytes.begin(), game.bytes.end()), game_bytes(GetParam()));
}

TEST_P(EngineSymbolsAssembled, Sjasmplus)
{
    KORVEL_REQUIRE_SJASMPLUS();
    const std::filesystem::path folder = write_symbols("sjasmplus");
    write_bytes(folder / "game.asm", game_including("INCLUDE"));
    run_tool(fixture::sjasmplus(), {"--nologo", "--raw=game.bin", "game.asm"}, folder);
    EXPECT_EQ(read_bytes(folder / "game.bin"), game_bytes(GetParam()));
}

TEST_P(EngineSymbolsAssembled, DebiansZ80asm)
{
    const std::filesystem::path folder = write_symbols("z80asm");
    write_bytes(folder / "game.asm", game_including("INCLUDE"));
    run_tool(program(fixture::z80asm), {"-o", "game.bin", "game.asm"}, folder);
    EXPECT_EQ(read_bytes(folder / "game.bin"), game_bytes(GetParam()));
}

// The symbols are global and absolute, so a game's source may include them or leave the names
// undefined and be linked with the file assembled alone.
TEST_P(EngineSymbolsAssembled, GnuAsIncludedOrLinked)
{
    const std::filesystem::path folder = write_symbols("gas");
    write_bytes(folder / "included.s", game_including(".include"));
    run_tool(program(fixture::z80_as), {"-o", "included.o", "included.s"}, folder);
    run_tool(program(fixture::z80_objcopy), {"-O", "binary", "included.o", "included.bin"}, folder);
    EXPECT_EQ(read_bytes(folder / "included.bin"), game_bytes(GetParam()));

    write_bytes(folder / "linked.s", game_instructions);
    run_tool(program(fixture::z80_as), {"-o", "linked.o", "linked.s"}, folder);
    run_tool(program(fixture::z80_as), {"-o", "korvel_engine.o", "korvel_engine.inc"}, folder);
    run_tool(program(fixture::z80_ld), {"-o", "linked.out", "linked.o", "korvel_engine.o"}, folder);
    run_tool(program(fixture::z80_objcopy), {"-O", "binary", "linked.out", "linked.bin"}, folder);
    EXPECT_EQ(read_bytes(folder / "linked.bin"), game_bytes(GetParam()));
}

TEST_P(EngineSymbolsAssembled, SdasModuleLinkedBySdld)
{
    const std::filesystem::path folder = write_symbols("sdcc");
    write_bytes(folder / "game.s", sdas_game);
    run_tool(program(fixture::sdasz80), {"-o", "korvel_engine.rel", "korvel_engine.s"}, folder);
    run_tool(program(fixture::sdasz80), {"-o", "game.rel", "game.s"}, folder);
    EXPECT_EQ(fixture::linked_bytes(folder, "game", {"game.rel", "korvel_engine.rel"}), game_bytes(GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Origins, EngineSymbolsAssembled, ::testing::Values(at_32768, at_45560),
                         [](const ::testing::TestParamInfo<EngineAddresses>& info) {
                             return "from_" + std::to_string(info.param.origin);
                         });

// ---------------------------------------------------------------------------------------------
// A C game on the emulated Z80.

constexpr std::uint16_t game_address = 32768;
constexpr std::uint16_t stack_top = 0xFF00;
// The stack pointer each entry is called with: the test's CALL of the game's start leaves FEFEh,
// the start jumps to main, and main's CALL, of the entry or of a wrapper that has popped its
// argument and jumped, FEFCh.
constexpr std::uint16_t entry_stack = 0xFEFC;

// One call the stand-in logged: the entry and the registers it was called with.
struct LoggedCall {
    int entry = 0;  // 0 use_map, 1 render, 2 wall, 3 set_wall
    int a = 0, b = 0, l = 0;
    std::uint16_t hl = 0, sp = 0;
};

// The stand-in (tests/engine_stand_in.asm) assembled by pasmo from the origin, with the include
// the build wrote from zx/engine_layout.h.
fixture::Assembly stand_in(const std::filesystem::path& folder, std::uint16_t origin)
{
    write_bytes(folder / "stand_in.asm", "STAND_IN_ORIGIN EQU " + std::to_string(origin) +
                                             "\n        INCLUDE \"" KORVEL_ENGINE_LAYOUT "\"\n"
                                             "        INCLUDE \"" KORVEL_SOURCE_DIR "/tests/engine_stand_in.asm\"\n");
    return fixture::assemble(folder / "stand_in.asm");
}

// tests/engine_game.c with korvel_engine.c, compiled with the options and linked at game_address
// with examples/engine/crt0.s by SDCC, which must not warn: the binary from game_address.
std::string c_game(const std::filesystem::path& folder, std::uint16_t origin, const QStringList& options)
{
    for (const EngineSymbolFile& file : engine_symbol_files("c", origin))
        write_bytes(folder / file.name, file.text);
    const QString sources = QStringLiteral(KORVEL_SOURCE_DIR "/tests/");
    EXPECT_EQ(run_tool(program(fixture::sdasz80), {"-o", "crt0.rel", QStringLiteral(KORVEL_SOURCE_DIR "/examples/engine/crt0.s")}, folder), "");
    const QStringList compile = QStringList{"-mz80", "-c"} + options;
    EXPECT_EQ(run_tool(program(fixture::sdcc), compile + QStringList{"korvel_engine.c"}, folder), "");
    EXPECT_EQ(run_tool(program(fixture::sdcc), compile + QStringList{"-I.", sources + "engine_game.c"}, folder), "");
    // SDCC puts the data at 8000h unless told; 0 puts it after the code.
    run_tool(program(fixture::sdcc),
             {"-mz80", "--no-std-crt0", "--code-loc", QString::number(game_address), "--data-loc", "0", "-o",
              "game.ihx", "crt0.rel", "engine_game.rel", "korvel_engine.rel"},
             folder);
    return fixture::hex_bytes(folder, "game");
}

struct CGameSetting {
    const char* name;
    std::uint16_t origin;
    QStringList sdcc_options;
};

void PrintTo(const CGameSetting& setting, std::ostream* out)
{
    *out << setting.name;
}

class EngineFromC : public ::testing::TestWithParam<CGameSetting> {};

TEST_P(EngineFromC, TheStandInSeesTheArgumentsAndTheGameItsAnswers)
{
    const std::uint16_t origin = GetParam().origin;
    WorkFolder work;
    const std::string game = c_game(work.path(), origin, GetParam().sdcc_options);
    ASSERT_FALSE(game.empty());
    const fixture::Assembly engine = stand_in(work.path(), origin);
    ASSERT_FALSE(engine.bytes.empty());
    ASSERT_LT(game_address + game.size(), origin) << "the game runs into the engine";

    fixture::Z80Machine machine;
    machine.load(game_address, std::vector<std::uint8_t>(game.begin(), game.end()));
    machine.load(origin, engine.bytes);
    ASSERT_TRUE(machine.call(game_address, {}, 1'000'000, stack_top)) << "the game did not return";
    EXPECT_EQ(machine.sp(), stack_top);

    std::vector<LoggedCall> calls;
    const std::uint16_t log_end = std::uint16_t(machine.memory[engine.labels.at("stand_in_next")] |
                                                machine.memory[engine.labels.at("stand_in_next") + 1] << 8);
    for (std::uint16_t at = engine.labels.at("stand_in_log_start"); at < log_end; at += 11) {
        const auto byte = [&machine, at](int offset) { return machine.memory[std::uint16_t(at + offset)]; };
        calls.push_back({byte(0), byte(2), byte(4), byte(7), std::uint16_t(byte(7) | byte(8) << 8),
                         std::uint16_t(byte(9) | byte(10) << 8)});
    }
    ASSERT_EQ(calls.size(), 8u);

    // korvel_use_map(maze): HL at the game's map, whose header is there.
    const std::uint16_t maze = calls[0].hl;
    EXPECT_EQ(calls[0].entry, 0);
    const std::vector<std::uint8_t> maze_bytes{5, 3, 1, 1, 2, 1, 5, 0xF8, 0x88, 0xF8};
    EXPECT_TRUE(std::equal(maze_bytes.begin(), maze_bytes.end(), machine.memory.begin() + maze)) << maze;
    // korvel_render from the map's start: A x, L y, B facing.
    EXPECT_EQ(calls[1].entry, 1);
    EXPECT_EQ(calls[1].a, 2);
    EXPECT_EQ(calls[1].l, 1);
    EXPECT_EQ(calls[1].b, 5);
    // korvel_wall(2Ah, 15h), whose answer, 16 × 2Ah + 15h = 2B5h, is B5h in A.
    EXPECT_EQ(calls[2].entry, 2);
    EXPECT_EQ(calls[2].a, 0x2A);
    EXPECT_EQ(calls[2].l, 0x15);
    // korvel_set_wall(0Bh, 0Ch, the answer).
    EXPECT_EQ(calls[3].entry, 3);
    EXPECT_EQ(calls[3].a, 0x0B);
    EXPECT_EQ(calls[3].l, 0x0C);
    EXPECT_EQ(calls[3].b, 0xB5);
    // korvel_set_wall(korvel_x, korvel_y, korvel_facing): what render left in the variables.
    EXPECT_EQ(calls[4].entry, 3);
    EXPECT_EQ(calls[4].a, 2);
    EXPECT_EQ(calls[4].l, 1);
    EXPECT_EQ(calls[4].b, 5);
    // korvel_use_map(korvel_map + KORVEL_MAP_SQUARES): the map's squares.
    EXPECT_EQ(calls[5].entry, 0);
    EXPECT_EQ(calls[5].hl, maze + 7);
    // korvel_render(KORVEL_ORIGIN's high byte, its low byte, korvel_wall(0, 0) == 0): the answer
    // 0, which the C saw.
    EXPECT_EQ(calls[6].entry, 2);
    EXPECT_EQ(calls[6].a, 0);
    EXPECT_EQ(calls[6].l, 0);
    EXPECT_EQ(calls[7].entry, 1);
    EXPECT_EQ(calls[7].a, origin >> 8);
    EXPECT_EQ(calls[7].l, origin & 0xFF);
    EXPECT_EQ(calls[7].b, 1);

    for (const LoggedCall& call : calls)
        EXPECT_EQ(call.sp, entry_stack) << "entry " << call.entry;
}

// The header pins SDCC's default convention on the functions: a game compiled with the older one
// calls the engine all the same.
INSTANTIATE_TEST_SUITE_P(
    Settings, EngineFromC,
    ::testing::Values(CGameSetting{"from_45560", 0xB1F8, {}},
                      CGameSetting{"from_61440_sdcccall_0", 0xF000, {"--sdcccall", "0"}}),
    [](const ::testing::TestParamInfo<CGameSetting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
