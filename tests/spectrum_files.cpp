#include "tests/spectrum_files.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "listing/font.h"
#include "tests/support.h"
#include "zx/libspectrum_start.h"

namespace korvel::fixture {

namespace {

const std::filesystem::path rom_file = KORVEL_SPECTRUM_ROM;
constexpr std::uint16_t code_start = 24000;

std::vector<std::uint8_t> spectrum_rom()
{
    const std::string rom = read_bytes(rom_file);
    EXPECT_EQ(rom.size(), 16384u) << rom_file;
    return std::vector<std::uint8_t>(rom.begin(), rom.end());
}

}  // namespace

Snapshot read_snapshot(const std::filesystem::path& file)
{
    const std::string bytes = read_bytes(file);
    start_libspectrum();
    libspectrum_snap* snap = libspectrum_snap_alloc();
    Snapshot read;
    const libspectrum_error error = libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(bytes.data()),
                                                          bytes.size(), LIBSPECTRUM_ID_UNKNOWN, file.string().c_str());
    EXPECT_EQ(error, LIBSPECTRUM_ERROR_NONE) << libspectrum_last_error();
    if (error == LIBSPECTRUM_ERROR_NONE) {
        read.machine = libspectrum_snap_machine(snap);
        for (const int page : {5, 2, 0}) {
            const libspectrum_byte* const bytes_of_page = libspectrum_snap_pages(snap, page);
            read.ram.insert(read.ram.end(), bytes_of_page, bytes_of_page + 16384);
        }
        const auto pair = [](libspectrum_byte high, libspectrum_byte low) { return std::uint16_t(high << 8 | low); };
        Z80Machine::Cpu& cpu = read.cpu;
        cpu.main = {pair(libspectrum_snap_a(snap), libspectrum_snap_f(snap)), libspectrum_snap_bc(snap),
                    libspectrum_snap_de(snap), libspectrum_snap_hl(snap)};
        cpu.alternate = {pair(libspectrum_snap_a_(snap), libspectrum_snap_f_(snap)), libspectrum_snap_bc_(snap),
                         libspectrum_snap_de_(snap), libspectrum_snap_hl_(snap)};
        cpu.ix = libspectrum_snap_ix(snap);
        cpu.iy = libspectrum_snap_iy(snap);
        cpu.sp = libspectrum_snap_sp(snap);
        cpu.pc = libspectrum_snap_pc(snap);
        cpu.i = libspectrum_snap_i(snap);
        cpu.r = libspectrum_snap_r(snap);
        cpu.im = libspectrum_snap_im(snap);
        cpu.iff1 = libspectrum_snap_iff1(snap);
        cpu.iff2 = libspectrum_snap_iff2(snap);
        read.border = libspectrum_snap_out_ula(snap) & 7;
    }
    libspectrum_snap_free(snap);
    return read;
}

std::vector<std::vector<std::uint8_t>> read_tape(const std::filesystem::path& file)
{
    const std::string bytes = read_bytes(file);
    start_libspectrum();
    libspectrum_tape* tape = libspectrum_tape_alloc();
    std::vector<std::vector<std::uint8_t>> blocks;
    const libspectrum_error error = libspectrum_tape_read(tape, reinterpret_cast<const libspectrum_byte*>(bytes.data()),
                                                          bytes.size(), LIBSPECTRUM_ID_UNKNOWN, file.string().c_str());
    EXPECT_EQ(error, LIBSPECTRUM_ERROR_NONE) << libspectrum_last_error();
    libspectrum_tape_iterator it;
    for (libspectrum_tape_block* block = libspectrum_tape_iterator_init(&it, tape); block;
         block = libspectrum_tape_iterator_next(&it)) {
        if (libspectrum_tape_block_type(block) != LIBSPECTRUM_TAPE_BLOCK_ROM) {
            blocks.emplace_back();
            continue;
        }
        const libspectrum_byte* const data = libspectrum_tape_block_data(block);
        blocks.emplace_back(data, data + libspectrum_tape_block_data_length(block));
    }
    libspectrum_tape_free(tape);
    return blocks;
}

void load_snapshot(Z80Machine& machine, const Snapshot& snapshot)
{
    machine.load(0, spectrum_rom());
    machine.load(16384, snapshot.ram);
    machine.set_cpu(snapshot.cpu);
}

void load_as_the_loader_starts(Z80Machine& machine, std::span<const std::uint8_t> code)
{
    machine.load(0, spectrum_rom());
    machine.load(code_start, code);
    Z80Machine::Cpu cpu;
    cpu.sp = 23990;
    cpu.pc = code_start;
    cpu.im = 1;
    cpu.iff1 = cpu.iff2 = true;
    machine.set_cpu(cpu);
}

bool shows(const Z80Machine& machine, const SpectrumScreen& expected)
{
    return std::ranges::equal(machine.screen(), expected);
}

void print_text_line(SpectrumScreen& screen, std::string_view text)
{
    for (std::size_t column = 0; column < text.size(); ++column) {
        const auto glyph_lines = glyph(text[column]);
        for (int line = 0; line < 8; ++line)
            screen[bitmap_offset(8 * 23 + line, int(column))] = glyph_lines[std::size_t(line)];
        screen[attribute_offset(23, int(column))] = blank_attribute;
    }
}

void expect_fuse_screenshot(const std::filesystem::path& png, const SpectrumScreen& expected)
{
    const QImage shot(QString::fromStdString(png.string()), "PNG");
    ASSERT_EQ(shot.size(), QSize(640, 480)) << png;
    int mismatches = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            const bool ink = expected[bitmap_offset(y, x / 8)] & (0x80 >> (x % 8));
            for (const QPoint& corner : {QPoint(64 + 2 * x, 48 + 2 * y), QPoint(65 + 2 * x, 49 + 2 * y)})
                if ((qGray(shot.pixel(corner)) < 96) != ink && mismatches++ < 10)
                    ADD_FAILURE() << "screen pixel " << x << ',' << y << (ink ? " is ink" : " is paper");
        }
    EXPECT_EQ(mismatches, 0) << "run docs/spectrum-screenshot.sh again to bring " << png << " up to date";
}

}  // namespace korvel::fixture
