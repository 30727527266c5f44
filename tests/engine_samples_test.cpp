// The samples of examples/engine, each built as the README there shows against the engine
// korvel-cli writes, at the default place and at another: the C walk by SDCC, the assembler walk by
// Debian's z80asm and by sjasmplus. Each is loaded with its map as a loader would and started with
// the ROM's interrupts on, then walked by its keys on the emulated 48K, every frame the composer's.

#include <gtest/gtest.h>

#include <optional>

#include "listing/listing.h"
#include "scene/frame.h"
#include "scene/maze_map.h"
#include "tests/assembler.h"
#include "tests/cli_runner.h"
#include "tests/spectrum_files.h"
#include "tests/support.h"
#include "tests/toolchain.h"
#include "tests/z80_machine.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::program;
using fixture::read_bytes;
using fixture::run_tool;
using fixture::WorkFolder;
using fixture::write_bytes;
using fixture::Z80Machine;
namespace keys = fixture::keys;
constexpr Z80Machine::Key key_d{1, 2};

const std::filesystem::path samples = KORVEL_SOURCE_DIR "/examples/engine";

// Where the samples put the map and themselves (WALK_MAP, their ORG and --code-loc).
constexpr std::uint16_t map_address = 0x6000;
constexpr std::uint16_t game_address = 0x6300;

// A door (D) in the wall east of the start, which faces north.
constexpr std::string_view walk_map = "#######\n"
                                      "#...#.#\n"
                                      "#.#.#.#\n"
                                      "#.^#..#\n"
                                      "#######\n";
constexpr std::string_view opened_map = "#######\n"
                                        "#...#.#\n"
                                        "#.#.#.#\n"
                                        "#.^...#\n"
                                        "#######\n";

struct Sample {
    const char* name;
    const char* syntax;
    // Builds the game in the folder where korvel-cli wrote the engine: its bytes from game_address.
    std::string (*build)(const std::filesystem::path& folder);
};

std::string c_walk(const std::filesystem::path& folder)
{
    run_tool(program(fixture::sdasz80), {"-o", "crt0.rel", QString::fromStdString((samples / "crt0.s").string())}, folder);
    const QStringList compile{"-mz80", "--reserve-regs-iy", "-c", "-I."};
    run_tool(program(fixture::sdcc), compile + QStringList{"korvel_engine.c"}, folder);
    run_tool(program(fixture::sdcc), compile + QStringList{QString::fromStdString((samples / "walk.c").string())},
             folder);
    run_tool(program(fixture::sdcc),
             {"-mz80", "--no-std-crt0", "--code-loc", QString::number(game_address), "--data-loc", "0", "-o",
              "game.ihx", "crt0.rel", "walk.rel", "korvel_engine.rel"},
             folder);
    return fixture::hex_bytes(folder, "game");
}

std::string z80asm_walk(const std::filesystem::path& folder)
{
    std::filesystem::copy_file(samples / "walk.asm", folder / "walk.asm");
    run_tool(program(fixture::z80asm), {"-o", "game.bin", "walk.asm"}, folder);
    return read_bytes(folder / "game.bin");
}

std::string sjasmplus_walk(const std::filesystem::path& folder)
{
    std::filesystem::copy_file(samples / "walk.asm", folder / "walk.asm");
    run_tool(fixture::sjasmplus(), {"--nologo", "--raw=game.bin", "walk.asm"}, folder);
    return read_bytes(folder / "game.bin");
}

const Sample sample_games[] = {
    {"c", "classic", c_walk},
    {"z80asm", "z80asm", z80asm_walk},
    {"sjasmplus", "sjasmplus", sjasmplus_walk},
};

struct Placement {
    const char* name;
    QStringList options;
};

const Placement placements[] = {
    {"by_default", {}},
    {"from_7000h_buffer_C000h", {"--origin", "0x7000", "--buffer", "0xC000"}},
};

class EngineSamples : public ::testing::TestWithParam<std::tuple<Sample, Placement>> {};

// A key pressed for a tenth of a second, then every key up long enough for a frame to be drawn.
void tap(Z80Machine& machine, Z80Machine::Key key)
{
    machine.press(key);
    machine.run_frames(5);
    machine.release_keys();
    machine.run_frames(10);
}

TEST_P(EngineSamples, WalkTheMapAsTheComposerDrawsIt)
{
    const auto& [sample, placement] = GetParam();
    if (std::string_view(sample.name) == "sjasmplus")
        KORVEL_REQUIRE_SJASMPLUS();
    WorkFolder work;
    std::filesystem::copy_file(KORVEL_SOURCE_DIR "/docs/brick.bmp", work / "brick.bmp");
    write_bytes(work / "walk.txt", walk_map);
    const fixture::Outcome listed =
        korvel_cli({"import", "brick.bmp", "--levels-deep", "3", "--wide-counts", "straight"}, work);
    ASSERT_EQ(listed.exit_code, 0) << listed.err;
    const fixture::Outcome made = korvel_cli(
        QStringList{"engine", "sprites90.txt", "game", "--map", "walk.txt", "--syntax", sample.syntax} +
            placement.options,
        work);
    ASSERT_EQ(made.exit_code, 0) << made.err;
    const std::string game = sample.build(work / "game");
    ASSERT_FALSE(game.empty());
    const std::string engine = read_bytes(work / "game/korvel_engine.bin");
    const std::string map = read_bytes(work / "game/walk.map");
    const std::uint16_t origin = placement.options.empty() ? std::uint16_t(0xE500 - engine.size()) : 0x7000;
    ASSERT_LE(game_address + game.size(), origin) << "the game runs into the engine";
    ASSERT_LE(map_address + map.size(), game_address);

    const auto bytes = [](const std::string& text) { return std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()); };
    const fixture::LoadedBlock blocks[] = {{origin, bytes(engine)}, {map_address, bytes(map)}, {game_address, bytes(game)}};
    Z80Machine machine;
    fixture::load_as_the_loader_starts(machine, blocks, game_address);
    // The printer buffer and the system variables are the ROM's: nothing but its code writes there.
    std::optional<std::uint16_t> written_by_game;
    machine.on_write = [&written_by_game](std::uint16_t address, std::uint16_t instruction) {
        if (address >= 0x5B00 && address < 0x5CCB && instruction >= 0x4000 && !written_by_game)
            written_by_game = address;
    };
    const auto frames_counted = [&machine] { return machine.peek(0x5C78) | machine.peek(0x5C79) << 8; };

    const Listing listing = read_listing(work / "sprites90.txt");
    const MazeMap walled = parse_maze_map(walk_map, "walk.txt");
    const MazeMap opened = parse_maze_map(opened_map, "walk.txt");
    const struct Step {
        std::optional<Z80Machine::Key> key;
        Standpoint standpoint;
        const MazeMap* map;
    } steps[] = {
        {std::nullopt, {{2, 3}, Facing::n}, &walled},
        {keys::q, {{2, 3}, Facing::n}, &walled},  // a wall ahead: no step
        {keys::o, {{2, 3}, Facing::w}, &walled},
        {keys::q, {{1, 3}, Facing::w}, &walled},
        {keys::p, {{1, 3}, Facing::n}, &walled},
        {keys::seven, {{1, 2}, Facing::n}, &walled},
        {keys::six, {{1, 3}, Facing::n}, &walled},
        {keys::five, {{1, 3}, Facing::w}, &walled},
        {keys::eight, {{1, 3}, Facing::n}, &walled},
        {keys::q, {{1, 2}, Facing::n}, &walled},
        {keys::a, {{1, 3}, Facing::n}, &walled},
        {keys::p, {{1, 3}, Facing::e}, &walled},
        {keys::q, {{2, 3}, Facing::e}, &walled},
        {keys::q, {{2, 3}, Facing::e}, &walled},  // the door is shut
        {key_d, {{2, 3}, Facing::e}, &opened},    // D opens it
        {keys::q, {{3, 3}, Facing::e}, &opened},
        {keys::o, {{3, 3}, Facing::n}, &opened},
        {keys::q, {{3, 2}, Facing::n}, &opened},
    };
    machine.run_frames(20);
    for (const Step& step : steps) {
        const int frames_before = frames_counted();
        if (step.key)
            tap(machine, *step.key);
        const FrameSources sources{&listing, nullptr, false};
        EXPECT_TRUE(std::ranges::equal(machine.screen(), compose_frame(sources, *step.map, step.standpoint,
                                                                       Edges::replace, Cover::outline)))
            << "at " << step.standpoint.square.x << ',' << step.standpoint.square.y;
        if (step.key) {
            EXPECT_GT(frames_counted(), frames_before) << "the ROM's interrupt counts the TV frames between the game's";
        }
    }
    EXPECT_FALSE(written_by_game) << "the game or the engine wrote at " << *written_by_game;
}

INSTANTIATE_TEST_SUITE_P(Samples, EngineSamples,
                         ::testing::Combine(::testing::ValuesIn(sample_games), ::testing::ValuesIn(placements)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace korvel
