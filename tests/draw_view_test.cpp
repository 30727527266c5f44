#include <gtest/gtest.h>

#include <QImage>

#include "assembled/draw_view.h"
#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "tests/assembler.h"
#include "tests/cli_runner.h"
#include "tests/support.h"
#include "tests/z80_machine.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::Outcome;
using fixture::WorkFolder;
using fixture::write_bytes;
using fixture::Z80Machine;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// Where the test programs go: above the screen, with the stack and the return HALT at the top.
constexpr std::uint16_t program_start = 24000;
constexpr std::uint64_t t_states_per_view = 2'000'000;

// One point in each of the first `cells` character cells, row by row, drawn at scale 1 with no
// shift (the face as large as the screen), so that the source view has exactly that many entries.
std::string one_point_per_cell(int cells)
{
    std::string file;
    for (int i = 0; i < cells; ++i)
        file += "p " + std::to_string(8 * (i % 32) + 3) + ' ' + std::to_string(8 * (i / 32) + 5) + " 0\r\n";
    return file;
}
const QStringList screen_sized = {"--file-width", "256", "--file-height", "192",
                                  "--face-width", "256", "--face-height", "192"};

// A program that calls draw_view, or draw_view_wide for word counts, with the listing's blocks as
// its data, as a game does.
fixture::Assembly assemble_with_routine(const WorkFolder& folder, const std::filesystem::path& listing)
{
    const std::filesystem::path program = folder / "game.asm";
    std::string source = "        ORG " + std::to_string(program_start) + "\n";
    for (const std::filesystem::path& file : {source_dir / "zx/draw_view.asm", source_dir / "zx/draw_view_wide.asm", listing})
        source += "        INCLUDE \"" + file.string() + "\"\n";
    write_bytes(program, source);
    fixture::Assembly game = fixture::assemble(program);
    EXPECT_LT(program_start + game.bytes.size(), 0xFF00u - 16) << "the program runs into the stack";
    return game;
}

// Runs the routine for the count width on a cleared screen for the block at the address; fails the
// test when it does not return or does not stop after the entries it drew.
void draw_on_emulator(Z80Machine& machine, std::uint16_t routine, std::uint16_t block, const ListingView& view,
                      bool attributes, CountWidth counts = CountWidth::byte)
{
    machine.clear_screen();
    ASSERT_TRUE(machine.call(routine, {.af = std::uint16_t(attributes ? 0x0100 : 0), .hl = block}, t_states_per_view))
        << view.name << " did not return";
    const std::size_t entry_size = attributes ? 11 : 10;
    EXPECT_EQ(machine.registers().hl, block + std::size_t(counts) + view.drawn(counts).size() * entry_size) << view.name;
}

TEST(EmulatedDrawing, EveryViewOfTheCoresListingsDrawsTheReadersScreen)
{
    const struct {
        QStringList arguments;
        const char* listing;
        std::string points;  // empty: the brick face of docs/
    } cases[] = {
        {{"straight"}, "sprites90.txt", {}},
        {{"--attributes", "straight"}, "sprites90.txt", {}},
        {{"--invert", "--attributes", "diagonal"}, "sprites45.txt", {}},
        {{"--reduce-x", "straight"}, "sprites90.txt", {}},
        {{"--reduce-y", "diagonal"}, "sprites45.txt", {}},
        {{"--reduce-xy", "--rebase-columns", "--rebase-rows", "straight"}, "sprites90.txt", {}},
        {{"--rebase-columns", "--rebase-rows", "--attributes", "diagonal"}, "sprites45.txt", {}},
        {{"--levels-deep", "0", "straight"}, "sprites90.txt", {}},
        {screen_sized + QStringList{"source"}, "source.txt", one_point_per_cell(256)},
        {screen_sized + QStringList{"--attributes", "source"}, "source.txt", one_point_per_cell(257)},
        {{"--wide-counts", "straight"}, "sprites90.txt", {}},
        // Counts 0x100 and 0x201: no entries before the runs of 256, one entry before two runs.
        {screen_sized + QStringList{"--wide-counts", "source"}, "source.txt", one_point_per_cell(256)},
        {screen_sized + QStringList{"--wide-counts", "--attributes", "source"}, "source.txt", one_point_per_cell(513)},
    };
    bool saw_count_above_255 = false;
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        SCOPED_TRACE(name);
        WorkFolder wall;
        QStringList arguments = c.arguments;
        if (c.points.empty()) {
            std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
            arguments = QStringList{"import", "brick.bmp"} + arguments;
        } else {
            write_bytes(wall / "original.txt", c.points);
        }
        const Outcome made = korvel_cli(arguments, wall);
        ASSERT_EQ(made.exit_code, 0) << made.err;

        const std::filesystem::path path = wall / c.listing;
        const Listing listing = read_listing(path);
        const fixture::Assembly alone = fixture::assemble(path);
        EXPECT_EQ(assembled_bytes(listing), alone.bytes);
        std::size_t offset = 0;
        EXPECT_EQ(listing.counts, c.arguments.contains("--wide-counts") ? CountWidth::word : CountWidth::byte);
        for (const ListingView& view : listing.views) {
            EXPECT_EQ(alone.labels.at(view.name), offset) << view.name;
            offset += assembled_bytes(view, listing.counts).size();
            saw_count_above_255 |= view.count() > 255;
        }

        const fixture::Assembly game = assemble_with_routine(wall, path);
        Z80Machine machine;
        machine.load(program_start, game.bytes);
        const char* routine = listing.counts == CountWidth::word ? "draw_view_wide" : "draw_view";
        for (const ListingView& view : listing.views) {
            draw_on_emulator(machine, game.labels.at(routine), game.labels.at(view.name), view, listing.has_attributes,
                             listing.counts);
            const SpectrumScreen expected = view_screen(view, Mirror::none, listing.counts);
            EXPECT_TRUE(std::ranges::equal(machine.screen(), expected)) << view.name;
        }
    }
    EXPECT_TRUE(saw_count_above_255);
}

// The routine as the build assembles it, fed with the bytes the reader makes of a listing.
TEST(EmulatedDrawing, BuiltRoutineDrawsTheReadersBytes)
{
    const std::string listing =
        "CELLS\r\nDEFB 3\r\n"
        "DEFB 128+0,0,1, 255,129,129,129,129,129,129,255\r\n"
        "DEFB 192+12,17,71, 1,2,3,4,5,6,7,8\r\n"
        "DEFB 64+0,0,2, 0,24,24,0,0,24,24,0\r\n\r\n"
        "NOTHING\r\nDEFB 0\r\n\r\n"
        "LAST\r\nDEFB 1\r\nDEFB 128+23,31,120, 1,1,1,1,1,1,1,1\r\n\r\n"
        + fixture::total_line(47);
    const Listing read = parse_listing(listing, "cells.txt");
    constexpr std::uint16_t routine = 0x8000;
    constexpr std::uint16_t data = 0x9000;
    Z80Machine machine;
    machine.load(routine, assembled::draw_view());
    machine.load(data, assembled_bytes(read));
    std::uint16_t block = data;
    for (const ListingView& view : read.views) {
        draw_on_emulator(machine, routine, block, view, true);
        EXPECT_TRUE(std::ranges::equal(machine.screen(), view_screen(view))) << view.name;
        block = std::uint16_t(block + assembled_bytes(view).size());
    }
    // Spot checks worked out by hand: the third entry replaced the first; row 12 is row 4 of the
    // middle third, its attribute at 22528 + 12 * 32 + 17.
    draw_on_emulator(machine, routine, data, read.views[0], true);
    EXPECT_EQ(machine.memory[16384], 0);
    EXPECT_EQ(machine.memory[16384 + 256], 24);
    EXPECT_EQ(machine.memory[22528], 2);
    EXPECT_EQ(machine.memory[16384 + 2048 + 4 * 32 + 17 + 7 * 256], 8);
    EXPECT_EQ(machine.memory[22528 + 12 * 32 + 17], 71);
}

// A view drawn alone: the pixels the emulated routine sets are where the preview has its dots,
// each screen pixel being the 3 × 3 block of preview pixels around (3x, 3y).
TEST(EmulatedDrawing, SingleViewSetsExactlyThePreviewsDots)
{
    const struct {
        QStringList arguments;
        const char* listing;
    } cases[] = {
        {{"--file-width", "176", "--file-height", "176", "--face-width", "96", "--face-height", "96", "source"},
         "source.txt"},
        {{"--levels-deep", "1", "--levels-wide", "0", "--offset-z", "400", "straight"}, "sprites90.txt"},
    };
    for (const auto& c : cases) {
        const std::string name = c.arguments.join(u' ').toStdString();
        SCOPED_TRACE(name);
        WorkFolder wall;
        std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
        ASSERT_EQ(korvel_cli({"import", "brick.bmp"}, wall).exit_code, 0);
        const Outcome made = korvel_cli(c.arguments + QStringList{"--preview", "preview.png"}, wall);
        ASSERT_EQ(made.exit_code, 0) << made.err;
        const QImage preview(fixture::path_text(wall) + QStringLiteral("/preview.png"), "PNG");
        ASSERT_EQ(preview.size(), QSize(766, 574));

        const Listing listing = read_listing(wall / c.listing);
        ASSERT_EQ(listing.views.size(), 1u);
        const ListingView& view = listing.views[0];
        ASSERT_GT(view.count(), 50);
        ASSERT_LE(view.count(), 255) << "a game would draw only part of the view";
        const fixture::Assembly game = assemble_with_routine(wall, wall / c.listing);
        Z80Machine machine;
        machine.load(program_start, game.bytes);
        draw_on_emulator(machine, game.labels.at("draw_view"), game.labels.at(view.name), view, false);

        int set = 0;
        int mismatches = 0;
        for (int y = 0; y < 192; ++y)
            for (int x = 0; x < 256; ++x) {
                const std::uint8_t byte = machine.screen()[bitmap_offset(y, x / 8)];
                const bool pixel = byte & (0x80 >> (x % 8));
                set += pixel;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint dot(3 * x + dx, 3 * y + dy);
                        if (preview.valid(dot) && (preview.pixel(dot) != qRgb(255, 255, 255)) != pixel && mismatches++ < 10)
                            ADD_FAILURE() << "screen pixel " << x << ',' << y << (pixel ? " set" : " clear")
                                          << ", preview pixel " << dot.x() << ',' << dot.y();
                    }
            }
        EXPECT_EQ(mismatches, 0);
        EXPECT_GT(set, 200);
    }
}

}  // namespace
}  // namespace korvel
