#include <gtest/gtest.h>

#include <libspectrum.h>

#include <cmath>

#include "assembled/viewer.h"
#include "listing/listing.h"
#include "listing/spectrum_screen.h"
#include "tests/cli_runner.h"
#include "tests/spectrum_files.h"
#include "tests/support.h"
#include "tests/z80_machine.h"
#include "zx/libspectrum_start.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::load_as_the_loader_starts;
using fixture::load_snapshot;
using fixture::Outcome;
using fixture::print_text_line;
using fixture::read_bytes;
using fixture::read_snapshot;
using fixture::read_tape;
using fixture::shows;
using fixture::Snapshot;
using fixture::WorkFolder;
using fixture::spectrum_extensions_written;
namespace keys = fixture::keys;
using fixture::write_bytes;
using fixture::Z80Machine;
using Bytes = std::vector<std::uint8_t>;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

constexpr std::uint16_t start = 24000;
constexpr std::size_t room = 65536 - start;

// --- libspectrum, the independent reader of what the command writes -------------------------

libspectrum_id_t identified(const std::string& bytes, const std::filesystem::path& file)
{
    start_libspectrum();
    libspectrum_id_t type = LIBSPECTRUM_ID_UNKNOWN;
    EXPECT_EQ(libspectrum_identify_file(&type, file.string().c_str(),
                                        reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()),
              LIBSPECTRUM_ERROR_NONE);
    return type;
}

// --- The tape's contents, read as the ROM reads them ---------------------------------------

std::uint8_t xor_of(const Bytes& bytes)
{
    std::uint8_t x = 0;
    for (const std::uint8_t b : bytes)
        x ^= b;
    return x;
}

unsigned word_at(const Bytes& bytes, std::size_t at) { return bytes[at] | unsigned(bytes[at + 1]) << 8; }

// The value of BASIC's five-byte form: a small integer (first byte 0: sign byte, value low byte
// first) or a floating-point number (exponent + 128, then a 32-bit mantissa whose top bit holds
// the sign, the leading 1 being understood).
double five_byte_value(const std::uint8_t* n)
{
    if (n[0] == 0) {
        const int magnitude = n[2] | n[3] << 8;
        return n[1] == 0xFF ? magnitude - 65536 : magnitude;
    }
    const std::uint32_t mantissa = std::uint32_t(n[1] | 0x80) << 24 | std::uint32_t(n[2]) << 16
        | std::uint32_t(n[3]) << 8 | n[4];
    const double value = std::ldexp(double(mantissa), n[0] - 128 - 32);
    return (n[1] & 0x80) ? -value : value;
}

struct BasicLine {
    int number;
    std::string text;
    friend bool operator==(const BasicLine&, const BasicLine&) = default;
    friend std::ostream& operator<<(std::ostream& out, const BasicLine& line)
    {
        return out << line.number << ' ' << line.text;
    }
};

// A program as LIST shows it, for the few keywords a loader uses; every hidden number must
// equal the digits before it.
std::vector<BasicLine> listed(const Bytes& program)
{
    const std::map<std::uint8_t, std::string> keywords = {
        {0xAF, "CODE"}, {0xC0, "USR "}, {0xEF, "LOAD "}, {0xF9, "RANDOMIZE "}, {0xFD, "CLEAR "}};
    std::vector<BasicLine> lines;
    std::size_t at = 0;
    while (at + 4 <= program.size()) {
        BasicLine line{program[at] << 8 | program[at + 1], {}};
        const std::size_t length = word_at(program, at + 2);
        const std::size_t end = at + 4 + length;
        if (end > program.size() || length == 0 || program[end - 1] != 0x0D) {
            ADD_FAILURE() << "line " << line.number << " is cut short or lacks its ENTER";
            break;
        }
        std::string digits;
        for (std::size_t i = at + 4; i + 1 < end; ++i) {
            const std::uint8_t byte = program[i];
            if (byte == 0x0E && i + 5 < end) {
                EXPECT_EQ(five_byte_value(&program[i + 1]), std::stod(digits.empty() ? "nan" : digits))
                    << "line " << line.number << ": the hidden number differs from the digits " << digits;
                i += 5;
                digits.clear();
            } else if (keywords.contains(byte)) {
                line.text += keywords.at(byte);
            } else if (byte >= 32 && byte < 127) {
                line.text += char(byte);
                digits = (byte >= '0' && byte <= '9') ? digits + char(byte) : std::string();
            } else {
                ADD_FAILURE() << "line " << line.number << ": byte " << int(byte);
            }
        }
        lines.push_back(line);
        at = end;
    }
    EXPECT_EQ(at, program.size()) << "bytes after the last line";
    return lines;
}

// --- The viewer on the emulated machine ----------------------------------------------------

// Every view drawn in listing order on one cleared screen.
SpectrumScreen every_view_screen(const Listing& listing)
{
    SpectrumScreen screen = cleared_screen();
    for (const ListingView& view : listing.views)
        for (const ListingEntry& entry : view.drawn(listing.counts))
            draw_entry(screen, entry);
    return screen;
}

// The view with its name (its first 32 characters) over the bottom text line, black on white.
SpectrumScreen named_view_screen(const ListingView& view)
{
    SpectrumScreen screen = view_screen(view);
    print_text_line(screen, view.name.substr(0, 32));
    return screen;
}

// A key held down long enough for several redraws, then released; then time for the viewer to
// draw and to see every key up. The frames allow the largest block the viewer takes.
void press(Z80Machine& machine, Z80Machine::Key key)
{
    machine.press(key);
    machine.run_frames(25);
    machine.release_keys();
    machine.run_frames(40);
}

// The walk every file must give: the first view alone, P to the second, SPACE to all of them.
void expect_viewer_walk(Z80Machine& machine, const Listing& listing)
{
    machine.run_frames(10);
    EXPECT_TRUE(shows(machine, view_screen(listing.views[0], Mirror::none, listing.counts))) << "the first view at start";
    EXPECT_EQ(machine.border(), 7);
    press(machine, keys::p);
    EXPECT_TRUE(shows(machine, view_screen(listing.views[1 % listing.views.size()], Mirror::none, listing.counts)))
        << "P: the second view";
    press(machine, keys::space);
    EXPECT_TRUE(shows(machine, every_view_screen(listing))) << "SPACE: every view";
    EXPECT_EQ(machine.rom_fetches(), 0u) << "the viewer ran ROM code";
    EXPECT_FALSE(machine.halted());
}

// --- Listings ------------------------------------------------------------------------------

// One entry line of a listing: class 128, the cell, the eight bytes.
std::string entry_line(int row, int column, std::initializer_list<int> bytes)
{
    std::string line = "DEFB 128+" + std::to_string(row) + ',' + std::to_string(column) + ',';
    for (const int b : bytes)
        line += ' ' + std::to_string(b) + ',';
    line.back() = '\r';
    return line + '\n';
}

// A block of `count` entries over the screen's cells row by row, each a pattern of its own; its
// count line "DEFB N", or "DEFW N" for a listing with word counts.
std::string block(const std::string& name, int count, int first = 0, const char* count_keyword = "DEFB")
{
    std::string text = name + "\r\n" + count_keyword + ' ' + std::to_string(count) + "\r\n";
    for (int i = first; i < first + count; ++i) {
        const int cell = i % 768;
        text += entry_line(cell / 32, cell % 32,
                           {i & 255, 255 - (i & 255), 0x81, 0x42, 0x24, 0x18, (i * 7) & 255, (i >> 8) & 255});
    }
    return text + "\r\n";
}

std::string listing_text(std::initializer_list<std::string> blocks, long long total)
{
    std::string text;
    for (const std::string& b : blocks)
        text += b;
    return text + fixture::total_line(total);
}

// The views of the listing in a folder with docs/brick.bmp, made by the core.
void make_brick_listing(const WorkFolder& wall, const QStringList& arguments)
{
    std::filesystem::copy_file(source_dir / "docs/brick.bmp", wall / "brick.bmp");
    const Outcome made = korvel_cli(QStringList{"import", "brick.bmp"} + arguments, wall);
    ASSERT_EQ(made.exit_code, 0) << made.err;
}

std::string expected_warning_lines(const Listing& listing)
{
    std::string warnings;
    for (const ListingView& view : listing.views)
        if (listing.counts == CountWidth::byte && view.count() > 255)
            warnings += fixture::count_warning_line(view.name, long(view.count()));
    return warnings;
}

// --- Tests ---------------------------------------------------------------------------------

// Every format of every kind of listing: read back by libspectrum, run on the emulated 48K.
TEST(SpectrumViewer, EveryFileShowsTheViewsAsTheReaderDrawsThem)
{
    // The first view of 300 cells, shown whole at the start only when the viewer reads a count word.
    const std::string big = listing_text({block("BIG", 300), block("SMALL", 3, 500)}, 1 + 3000 + 1 + 30);
    const std::string big_wide =
        listing_text({block("BIG", 300, 0, "DEFW"), block("SMALL", 3, 500, "DEFW")}, 2 + 3000 + 2 + 30);
    const struct {
        const char* kind;
        QStringList arguments;  // empty: the crafted listing
        const char* listing;
        std::string crafted;
    } cases[] = {
        {"plain", {"straight"}, "sprites90.txt", {}},
        {"attributes", {"--attributes", "diagonal"}, "sprites45.txt", {}},
        {"inverted", {"--invert", "straight"}, "sprites90.txt", {}},
        {"word counts", {"--wide-counts", "--attributes", "straight"}, "sprites90.txt", {}},
        {"a view above 255 cells", {}, "big.txt", big},
        {"a view above 255 cells, word counts", {}, "big.txt", big_wide},
    };
    bool saw_count_above_255 = false;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        WorkFolder wall;
        if (c.arguments.isEmpty())
            write_bytes(wall / c.listing, c.crafted);
        else
            make_brick_listing(wall, c.arguments);
        const Listing listing = read_listing(wall / c.listing);
        ASSERT_GE(listing.views.size(), 2u);
        EXPECT_EQ(listing.has_attributes, c.arguments.contains("--attributes"));
        EXPECT_EQ(listing.counts, c.arguments.contains("--wide-counts") || c.crafted == big_wide ? CountWidth::word
                                                                                                  : CountWidth::byte);
        saw_count_above_255 |= !expected_warning_lines(listing).empty();

        Bytes snapshot_code;
        for (const char* extension : spectrum_extensions_written) {
            SCOPED_TRACE(extension);
            const std::string file = std::string("walls") + extension;
            const Outcome written = korvel_cli({"spectrum", c.listing, QString::fromStdString(file)}, wall);
            ASSERT_EQ(written.exit_code, 0) << written.err;
            EXPECT_EQ(written.err, expected_warning_lines(listing));
            const std::string bytes = read_bytes(wall / file);

            if (extension == std::string(".tap") || extension == std::string(".tzx")) {
                EXPECT_EQ(identified(bytes, wall / file),
                          extension == std::string(".tap") ? LIBSPECTRUM_ID_TAPE_TAP : LIBSPECTRUM_ID_TAPE_TZX);
                const std::vector<Bytes> blocks = read_tape(wall / file);
                ASSERT_EQ(blocks.size(), 4u);
                const Bytes& code = blocks[3];
                ASSERT_GT(code.size(), 2u);
                Z80Machine machine;
                load_as_the_loader_starts(machine, Bytes(code.begin() + 1, code.end() - 1));
                expect_viewer_walk(machine, listing);
                continue;
            }
            const Snapshot snapshot = read_snapshot(wall / file);
            EXPECT_EQ(snapshot.machine, LIBSPECTRUM_MACHINE_48);
            ASSERT_EQ(snapshot.ram.size(), 49152u);
            EXPECT_EQ(snapshot.cpu.pc, start);
            EXPECT_EQ(snapshot.cpu.sp, start);
            EXPECT_EQ(snapshot.cpu.im, 1);
            EXPECT_FALSE(snapshot.cpu.iff1);
            EXPECT_FALSE(snapshot.cpu.iff2);
            EXPECT_EQ(snapshot.border, 7);
            const Bytes code(snapshot.ram.begin() + (start - 16384), snapshot.ram.end());
            if (snapshot_code.empty())
                snapshot_code = code;
            EXPECT_EQ(code, snapshot_code) << "the snapshots differ from 24000 on";
            Z80Machine machine;
            load_snapshot(machine, snapshot);
            expect_viewer_walk(machine, listing);
        }
        // The tapes' code block is the snapshots' memory from 24000, up to its end.
        for (const char* tape : {"walls.tap", "walls.tzx"}) {
            const std::vector<Bytes> blocks = read_tape(wall / tape);
            ASSERT_EQ(blocks.size(), 4u);
            const Bytes code(blocks[3].begin() + 1, blocks[3].end() - 1);
            ASSERT_LE(code.size(), room);
            EXPECT_TRUE(std::equal(code.begin(), code.end(), snapshot_code.begin())) << tape;
            EXPECT_TRUE(std::all_of(snapshot_code.begin() + std::ptrdiff_t(code.size()), snapshot_code.end(),
                                    [](std::uint8_t b) { return b == 0; }))
                << "the snapshot holds more than the tape's block";
        }
    }
    EXPECT_TRUE(saw_count_above_255);
}

// The tape a LOAD "" reads: a BASIC loader that starts itself and loads the code, with every
// header, checksum and number as the ROM expects them.
TEST(SpectrumViewer, TapeIsABasicLoaderAndTheCodeBlock)
{
    WorkFolder elsewhere;
    WorkFolder wall;
    write_bytes(wall / "cells.txt", listing_text({block("FIRST", 2), block("SECOND", 1, 40)}, 1 + 20 + 1 + 10));
    for (const char* file : {"walls.tap", "walls.tzx"}) {
        SCOPED_TRACE(file);
        // Both paths are taken from the -C folder.
        ASSERT_EQ(korvel_cli({"-C", fixture::path_text(wall), "spectrum", "cells.txt", file}, elsewhere).exit_code, 0);
        const std::vector<Bytes> blocks = read_tape(wall / file);
        ASSERT_EQ(blocks.size(), 4u);
        for (const Bytes& b : blocks) {
            ASSERT_GE(b.size(), 2u);
            EXPECT_EQ(int(xor_of(b)), 0) << "checksum";
        }
        const Bytes& program_header = blocks[0];
        const Bytes& program = blocks[1];
        const Bytes& code_header = blocks[2];
        const Bytes& code = blocks[3];
        ASSERT_EQ(program_header.size(), 19u);
        ASSERT_EQ(code_header.size(), 19u);
        EXPECT_EQ(program_header[0], 0x00);
        EXPECT_EQ(program[0], 0xFF);
        EXPECT_EQ(code_header[0], 0x00);
        EXPECT_EQ(code[0], 0xFF);

        EXPECT_EQ(program_header[1], 0) << "a BASIC program";
        EXPECT_EQ(std::string(program_header.begin() + 2, program_header.begin() + 12), "walls     ");
        EXPECT_EQ(word_at(program_header, 12), program.size() - 2);
        EXPECT_EQ(word_at(program_header, 14), 10u) << "autostart line";
        EXPECT_EQ(word_at(program_header, 16), program.size() - 2) << "no variables";
        const std::vector<BasicLine> expected = {
            {10, "CLEAR 23999"}, {20, "LOAD \"\"CODE"}, {30, "RANDOMIZE USR 24000"}};
        EXPECT_EQ(listed(Bytes(program.begin() + 1, program.end() - 1)), expected);

        EXPECT_EQ(code_header[1], 3) << "bytes of code";
        EXPECT_EQ(std::string(code_header.begin() + 2, code_header.begin() + 12), "walls     ");
        EXPECT_EQ(word_at(code_header, 12), code.size() - 2);
        EXPECT_EQ(word_at(code_header, 14), start);
        EXPECT_EQ(word_at(code_header, 16), 32768u);
        // The viewer first, then its index, the names and the listing's bytes at the end.
        const Bytes viewer(assembled::viewer().begin(), assembled::viewer().end());
        EXPECT_TRUE(std::equal(viewer.begin(), viewer.end(), code.begin() + 1));
        const Bytes listing = assembled_bytes(read_listing(wall / "cells.txt"));
        EXPECT_TRUE(std::equal(listing.rbegin(), listing.rend(), code.rbegin() + 1));
        EXPECT_EQ(code.size() - 2, viewer.size() + 3 + 2 * 4 + (1 + 5) + (1 + 6) + listing.size());
    }
}

// The other keys, on a listing of three views: O and 5 go back round the ends, 8 forward, N shows
// and hides the name, and a key held for a long time acts once.
TEST(SpectrumViewer, KeysWalkRoundTheViewsAndShowTheName)
{
    WorkFolder wall;
    const std::string long_name = "AVIEWWITHANAMELONGERTHANTHESCREENLINEIS";
    write_bytes(wall / "three.txt",
                listing_text({block(long_name, 40), block("MIDDLE", 5, 100), block("LAST", 7, 300)},
                             1 + 400 + 1 + 50 + 1 + 70));
    ASSERT_EQ(korvel_cli({"spectrum", "three.txt", "walls.z80"}, wall).exit_code, 0);
    const Listing listing = read_listing(wall / "three.txt");
    Z80Machine machine;
    load_snapshot(machine, read_snapshot(wall / "walls.z80"));
    machine.run_frames(10);
    const struct {
        const char* what;
        Z80Machine::Key key;
        SpectrumScreen expected;
    } steps[] = {
        {"O from the first view: the last", keys::o, view_screen(listing.views[2])},
        {"5: the middle one", keys::five, view_screen(listing.views[1])},
        {"N: its name", keys::n, named_view_screen(listing.views[1])},
        {"8: the last, named", keys::eight, named_view_screen(listing.views[2])},
        {"P from the last view: the first, its name cut to the line", keys::p, named_view_screen(listing.views[0])},
        {"N again: no name", keys::n, view_screen(listing.views[0])},
    };
    for (const auto& step : steps) {
        press(machine, step.key);
        EXPECT_TRUE(shows(machine, step.expected)) << step.what;
    }
    machine.press(keys::p);
    machine.run_frames(200);
    machine.release_keys();
    machine.run_frames(10);
    EXPECT_TRUE(shows(machine, view_screen(listing.views[1]))) << "P held for four seconds: one view on";
    EXPECT_EQ(machine.rom_fetches(), 0u);
}

// The code block may fill memory to 65535 and no further: a listing that fits exactly is written
// and runs, one byte more is refused with its size and the room, and no file is written.
TEST(SpectrumViewer, ListingMustFitTheMemoryFrom24000)
{
    // A one-view block is the viewer, 3 index bytes, one record of 4, the name with its length
    // byte, the count byte and ten bytes an entry.
    const std::size_t viewer = assembled::viewer().size();
    const std::size_t fixed = viewer + 3 + 4 + 1 + 1;
    const std::size_t entries = (room - fixed - 5) / 10;
    const std::size_t name_length = room - fixed - 10 * entries;
    ASSERT_LE(name_length, 32u);
    const auto listing_of = [&](std::size_t name) {
        return listing_text({block("V" + std::string(name - 1, 'X'), int(entries))}, 1 + 10 * (long long)entries);
    };

    WorkFolder wall;
    write_bytes(wall / "full.txt", listing_of(name_length));
    const Outcome full = korvel_cli({"spectrum", "full.txt", "full.sna"}, wall);
    ASSERT_EQ(full.exit_code, 0) << full.err;
    const Snapshot snapshot = read_snapshot(wall / "full.sna");
    const Listing listing = read_listing(wall / "full.txt");
    const Bytes bytes = assembled_bytes(listing);
    EXPECT_TRUE(std::equal(bytes.rbegin(), bytes.rend(), snapshot.ram.rbegin())) << "the listing's bytes end at 65535";
    Z80Machine machine;
    load_snapshot(machine, snapshot);
    machine.run_frames(10);
    EXPECT_TRUE(shows(machine, view_screen(listing.views[0])));

    write_bytes(wall / "over.txt", listing_of(name_length + 1));
    for (const char* extension : spectrum_extensions_written) {
        const std::string file = std::string("over") + extension;
        const Outcome over = korvel_cli({"spectrum", "over.txt", QString::fromStdString(file)}, wall);
        EXPECT_EQ(over.exit_code, 1);
        EXPECT_EQ(over.err, "korvel-cli: Листинг «" + (wall / "over.txt").string()
                                + "» не помещается в память Spectrum: просмотрщику с его видами нужно 41537 байт (из "
                                  "них "
                                + std::to_string(bytes.size()) + " — байты листинга), а от адреса 24000 до конца "
                                                                 "памяти свободно 41536.\n");
        EXPECT_FALSE(std::filesystem::exists(wall / file)) << file;
    }
}

TEST(SpectrumViewer, RefusedLinesWriteNothing)
{
    WorkFolder wall;
    write_bytes(wall / "cells.txt", listing_text({block("ONE", 1)}, 11));
    write_bytes(wall / "empty.txt", listing_text({}, 0));
    const struct {
        QStringList arguments;
        std::string message;
    } cases[] = {
        {{"spectrum", "cells.txt", "walls.bin"},
         "korvel-cli: Файл «" + (wall / "walls.bin").string()
             + "»: формат для Spectrum узнаётся по расширению, а это расширение не из известных: .tap, .tzx, .z80, "
               ".sna, .szx.\n"},
        {{"spectrum", "cells.txt"},
         "korvel-cli: После команды «spectrum» нужны файл листинга и файл для Spectrum (.tap, .tzx, .z80, .sna, "
         ".szx).\n"},
        {{"spectrum", "empty.txt", "walls.tap"},
         "korvel-cli: В листинге «" + (wall / "empty.txt").string() + "» нет ни одного вида: Spectrum нечего показать.\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        const Outcome outcome = korvel_cli(c.arguments, wall);
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_EQ(outcome.err, c.message);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(wall.path()), {}), 2) << "a file was written";
    }
}

// docs/brick-spectrum.png, taken in Fuse by docs/spectrum-screenshot.sh, shows view S902L1 of
// the brick face's straight set with its name, pixel for pixel as the reader draws it.
TEST(SpectrumViewer, ReadmeScreenshotShowsTheViewTheReaderDraws)
{
    WorkFolder wall;
    make_brick_listing(wall, {"straight"});
    const Listing listing = read_listing(wall / "sprites90.txt");
    const auto view = std::find_if(listing.views.begin(), listing.views.end(),
                                   [](const ListingView& v) { return v.name == "S902L1"; });
    ASSERT_NE(view, listing.views.end());
    ASSERT_EQ(view - listing.views.begin(), 4) << "the script presses P four times";
    const SpectrumScreen expected = named_view_screen(*view);

    fixture::expect_fuse_screenshot(source_dir / "docs/brick-spectrum.png", expected);
}

}  // namespace
}  // namespace korvel
