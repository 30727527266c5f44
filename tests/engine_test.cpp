// The engine a game takes (zx/engine.asm, placed by zx/engine_block.cpp) on the emulated 48K: moved
// to any place exactly as the assembler would put it there, drawing the composer's frames through
// its entries, keeping the registers and the memory its contract keeps.

#include <gtest/gtest.h>

#include <algorithm>

#include "listing/listing.h"
#include "scene/frame.h"
#include "scene/maze_map.h"
#include "tests/assembler.h"
#include "tests/brick_listings.h"
#include "tests/cli_runner.h"
#include "tests/spectrum_model.h"
#include "tests/support.h"
#include "zx/engine_block.h"
#include "zx/engine_code.h"
#include "zx/engine_layout.h"
#include "zx/engine_map.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::read_bytes;
using fixture::run_tool;
using fixture::WorkFolder;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// The renderer's eight builds.
std::vector<FrameBuild> every_build()
{
    std::vector<FrameBuild> builds;
    for (const bool or_edges : {false, true})
        for (const bool attributes : {false, true})
            for (const bool faces : {false, true})
                builds.push_back(
                    {.or_edges = or_edges, .attributes = attributes, .faces = faces, .buffer_page = std::nullopt});
    return builds;
}
const std::vector<FrameBuild> builds = every_build();

// The code moved by engine_code, byte for byte what pasmo assembles at those places: the table on an
// odd address that crosses a page, the code below and above it, the buffer and the work tables low
// and high.
TEST(EngineCode, MovesEveryAddressAsTheAssemblerPutsIt)
{
    const EnginePlaces places[] = {
        {.origin = 0x61FB, .code = 0x7A13, .buffer_page = 0x80, .copy = 0x5C00, .reverse_page = 0x5B},
        {.origin = 0xC0FF, .code = 0x5DC0, .buffer_page = 0xE2, .copy = 0xDE5D, .reverse_page = 0xDD}};
    WorkFolder work;
    for (const FrameBuild& build : builds)
        for (const EnginePlaces& at : places) {
            SCOPED_TRACE(std::to_string(build.or_edges) + std::to_string(build.attributes) +
                         std::to_string(build.faces) + " at " + std::to_string(at.origin));
            const auto equ = [](const char* name, int value) {
                return QStringList{"--equ", QString("%1=%2").arg(name).arg(value)};
            };
            run_tool(KORVEL_PASMO,
                     QStringList{"-I", QString::fromStdString((source_dir / "zx").string()), "-I", KORVEL_ASM_LAYOUTS}
                         + equ("KORVEL_FRAME_OR", build.or_edges) + equ("KORVEL_FRAME_ATTRIBUTES", build.attributes)
                         + equ("KORVEL_FRAME_FACES", build.faces)
                         + equ("KORVEL_ENGINE_ORIGIN", at.origin) + equ("KORVEL_CODE_ORIGIN", at.code)
                         + equ("KORVEL_FRAME_BUFFER_PAGE", at.buffer_page) + equ("KORVEL_FRAME_COPY_AT", at.copy)
                         + equ("KORVEL_FRAME_REVERSE_PAGE", at.reverse_page)
                         + QStringList{QString::fromStdString((source_dir / "zx/engine.asm").string()), "engine.bin"},
                     work.path());
            const std::string assembled = read_bytes(work / "engine.bin");
            const EngineCode code = engine_code(build, at);
            // pasmo writes from the lower of the two places to the end of the higher.
            const std::size_t table_at = at.origin < at.code ? 0 : at.origin - at.code;
            const std::size_t code_at = at.origin < at.code ? at.code - at.origin : 0;
            ASSERT_GE(assembled.size(), code_at + code.code.size());
            EXPECT_EQ(assembled.substr(table_at, code.table.size()), std::string(code.table.begin(), code.table.end()));
            EXPECT_EQ(assembled.substr(code_at, code.code.size()), std::string(code.code.begin(), code.code.end()));
        }
}

using fixture::brick_listing;
constexpr std::string_view maze = fixture::walls_of_every_kind;
const MapSquare squares[] = {{2, 5}, {0, 0}, {5, 2}, {9, 5}};

// The game's side: the map at 5E00h, the stack below it from 5DF0h down, the return's HALT above.
constexpr std::uint16_t map_address = 0x5E00;
constexpr std::uint16_t stack_top = 0x5DF0;
constexpr std::uint16_t return_address = 0x5DF2;
constexpr std::uint16_t stack_floor = 0x5D00;  // filled before each call to see how deep it went
constexpr std::uint64_t t_state_budget = 20'000'000;

// The engine loaded into a 48K with a map, called as a game calls it.
class EngineMachine {
public:
    EngineMachine(const EngineBlock& block, const MazeMap& map)
        : spectrum_(fixture::make_spectrum(fixture::SpectrumModel::spectrum_48k)), block_(block)
    {
        EXPECT_GE(block.places.origin, map_address + engine_map(map).size()) << "the map under the engine";
        spectrum_->load(block.places.origin, block.bytes);
        spectrum_->load(map_address, engine_map(map));
        for (std::uint32_t at = 0x5B00; at < stack_floor; ++at)
            spectrum_->poke(std::uint16_t(at), std::uint8_t(at * 7));
        EXPECT_TRUE(call(engine_layout::use_map, {.hl = map_address}));
    }

    bool call(std::size_t entry, const fixture::SpectrumCore::Registers& registers)
    {
        for (std::uint32_t at = stack_floor; at < stack_top; ++at)
            spectrum_->poke(std::uint16_t(at), 0xE5);
        const bool returned = spectrum_->call(std::uint16_t(block_.places.origin + entry), registers, t_state_budget,
                                              stack_top, return_address);
        std::uint32_t deepest = stack_floor;
        while (deepest < stack_top && spectrum_->peek(std::uint16_t(deepest)) == 0xE5)
            ++deepest;
        stack_used = stack_top - 2 - deepest;  // below the return address
        return returned && spectrum_->sp() == stack_top;
    }

    bool render(Standpoint standpoint)
    {
        return call(engine_layout::render, {.af = std::uint16_t(standpoint.square.x << 8),
                                            .bc = std::uint16_t(int(standpoint.facing) << 8),
                                            .hl = std::uint16_t(standpoint.square.y)});
    }

    // The bytes the ROM's interrupt and BASIC keep, from 5B00h to the system variables' end.
    bool system_variables_untouched() const
    {
        for (std::uint32_t at = 0x5B00; at < engine_lowest_address; ++at)
            if (spectrum_->peek(std::uint16_t(at)) != std::uint8_t(at * 7))
                return false;
        return true;
    }

    fixture::SpectrumCore& machine() { return *spectrum_; }
    std::size_t stack_used = 0;

private:
    std::unique_ptr<fixture::SpectrumCore> spectrum_;
    EngineBlock block_;
};

// Wherever a game puts it, the engine draws the composer's frames for every facing, writes nothing
// but its block, its buffer, the screen and the stack (so the printer buffer and the system
// variables stay as they were) and takes the stack its contract says; its variables hold the
// standpoint of the frame shown.
TEST(Engine, DrawsTheComposersFramesWhereverItLies)
{
    // Sets small enough for the engine to lie between 6123h and a buffer at E000h, below the top.
    const Listing reduced = brick_listing({"--reduce-y", "--levels-deep", "4", "straight"}, "sprites90.txt");
    const Listing diagonal = brick_listing({"--levels-deep", "3", "diagonal"}, "sprites45.txt");
    const Listing coloured = brick_listing({"--attributes", "--levels-deep", "3", "diagonal"}, "sprites45.txt");
    // Two faces' sets, small enough to lie there too.
    const Listing shallow = brick_listing({"--reduce-y", "--levels-deep", "3", "straight"}, "sprites90.txt");
    const Listing shallow_diagonal = brick_listing({"--levels-deep", "2", "diagonal"}, "sprites45.txt");
    const Listing inverted = brick_listing({"--reduce-y", "--invert", "--levels-deep", "3", "straight"}, "sprites90.txt");
    const Listing inverted_diagonal = brick_listing({"--invert", "--levels-deep", "2", "diagonal"}, "sprites45.txt");
    // Every third wall of the maze an "A".
    std::string faced(maze);
    for (std::size_t at = 0, walls = 0; at < faced.size(); ++at)
        if (faced[at] == '#' && ++walls % 3 == 0)
            faced[at] = 'A';
    const struct {
        const char* name;
        FrameSources sources;
        MazeMap map;
    } cases[] = {
        {"reduced straight mirrored, diagonal", {&reduced, &diagonal, true}, parse_maze_map(maze, "maze.txt")},
        {"with attributes", {&reduced, &coloured, true}, parse_maze_map(maze, "maze.txt")},
        {"two faces",
         {&shallow, &shallow_diagonal, true, {{.face = 2, .straight = &inverted, .diagonal = &inverted_diagonal}}},
         parse_maze_map(faced, "faces.txt")},
    };
    const EnginePlacement placements[] = {{}, {.origin = 0x6123, .buffer = 0xE000}};
    for (const auto& c : cases)
        for (const Edges edges : {Edges::replace, Edges::or_edges})
            for (const EnginePlacement& placement : placements) {
                SCOPED_TRACE(std::string(c.name) + (edges == Edges::replace ? ", replace" : ", or") +
                             (placement.origin ? ", placed" : ", by default"));
                const EngineBlock block = engine_block(c.sources, {.edges = edges}, placement, "sprites90.txt");
                const MazeMap& map = c.map;
                EngineMachine engine(block, map);
                // What a frame may write: the block, the buffer, the screen's 6,912 bytes, the stack.
                const auto writable = [&block](std::uint32_t at) {
                    const std::uint32_t buffer = block.build.buffer_address();
                    return (at >= block.places.origin && at < block.end()) ||
                           (at >= buffer && at < buffer + block.build.buffer_size()) || (at >= 0x4000 && at < 0x5B00) ||
                           (at >= stack_floor && at < stack_top);
                };
                for (const MapSquare square : squares)
                    for (int f = 0; f < 8; ++f) {
                        const Standpoint standpoint{square, Facing(f)};
                        const std::vector<std::uint8_t> before = engine.machine().ram();
                        ASSERT_TRUE(engine.render(standpoint)) << square.x << ',' << square.y << " facing " << f;
                        const std::vector<std::uint8_t> after = engine.machine().ram();
                        for (std::uint32_t at = 0x4000; at < 0x10000; ++at)
                            ASSERT_TRUE(writable(at) || before[at - 0x4000] == after[at - 0x4000])
                                << "the frame wrote at " << at;
                        EXPECT_TRUE(std::ranges::equal(engine.machine().screen(),
                                                       compose_frame(c.sources, map, standpoint, edges, Cover::outline)))
                            << square.x << ',' << square.y << " facing " << f;
                        EXPECT_LE(engine.stack_used, 12u);
                        EXPECT_EQ(engine.machine().peek(std::uint16_t(block.places.origin + engine_layout::x)), square.x);
                        EXPECT_EQ(engine.machine().peek(std::uint16_t(block.places.origin + engine_layout::facing)), f);
                    }
                EXPECT_TRUE(engine.system_variables_untouched());
            }
}

// korvel-cli engine refuses a place the engine cannot take, naming the sizes, and writes nothing.
TEST(EngineCommand, RefusesAPlaceItCannotTakeAndWritesNothing)
{
    WorkFolder work;
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", work / "brick.bmp");
    ASSERT_EQ(korvel_cli({"import", "brick.bmp", "--levels-deep", "3", "straight"}, work).exit_code, 0);
    const struct {
        QStringList options;
        std::string message;
    } cases[] = {
        {{"--buffer", "0xE480"}, "Буфер кадра должен начинаться с адреса, кратного 256, а --buffer 58496."},
        {{"--buffer", "0xE600"},
         "Буфер кадра (6912 байт) от адреса 58880 не помещается между системными переменными (до адреса 23754) и "
         "концом памяти (65535)."},
        {{"--buffer", "0x5C00"}, "Буфер кадра (6912 байт) от адреса 23552 не помещается"},
        {{"--origin", "23754"},
         "Движок не может начинаться с адреса 23754: до адреса 23754 лежат ПЗУ, экран и системные переменные."},
        {{"--origin", "0xE600"}, "Движок от адреса 58880 попадает в буфер кадра (от 58624 до 65535)."},
        // 24 KB from 24576 up to a buffer at C000h is plenty; 1 KB up to one at 6400h is not.
        {{"--origin", "0x6000", "--buffer", "0x6400"}, "а от адреса 24576 до 25599 свободно 1024."},
        // Under or the buffer's thirds start on C0h, C9h and D2h, without bit 5.
        {{"--edges", "or", "--buffer", "0xC000"}, "а у буфера от адреса 49152 это страницы C0h, C9h, D2h."},
        {{"--origin", "0x10000"}, "Параметр --origin: «0x10000» — нужен адрес от 0 до 65535"},
    };
    for (const auto& c : cases) {
        const fixture::Outcome refused = korvel_cli(QStringList{"engine", "sprites90.txt", "game"} + c.options, work);
        EXPECT_EQ(refused.exit_code, 1) << c.message;
        EXPECT_NE(refused.err.find(c.message), std::string::npos) << refused.err;
        EXPECT_FALSE(std::filesystem::exists(work / "game")) << c.message;
    }
    const fixture::Outcome placed =
        korvel_cli({"engine", "sprites90.txt", "game", "--origin", "0x6000", "--buffer", "0xC000"}, work);
    EXPECT_EQ(placed.exit_code, 0) << placed.err;
    // The block from 24576 below the buffer at 49152: the rest from 23755 up to the buffer is free.
    const std::size_t size = read_bytes(work / "game/korvel_engine.bin").size();
    EXPECT_NE(placed.err.find("korvel-cli: Движок от адреса 24576 до " + std::to_string(24576 + size - 1) +
                              ": таблице входов 17 байт"),
              std::string::npos)
        << placed.err;
    EXPECT_NE(placed.err.find("буфер кадра, 6912 байт, от адреса 49152; ниже буфера от адреса 23755 свободно " +
                              std::to_string(49152 - 23755 - size) + " байт.\n"),
              std::string::npos)
        << placed.err;
}

}  // namespace
}  // namespace korvel
