/*
 * Reads the tapes and snapshots the Spectrum command writes with libspectrum, loads them into the
 * emulated 48K (Z80Machine) or 128K (Spectrum128), and checks the screens the machines show.
 * read_snapshot and read_tape turn a file into plain bytes and registers; load_snapshot,
 * load_as_the_loader_starts and place_tape_blocks then put ROMs, memory, paging and CPU into a
 * machine. Wrong input is reported through non-fatal gtest failures and the work goes on with what
 * could be read, so one bad file does not stop a test's other checks.
 */
#include "tests/spectrum_files.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

#include "listing/font.h"
#include "tests/support.h"
#include "zx/libspectrum_start.h"
#include "zx/loader_tape.h"

namespace korvel::fixture {

namespace {

const std::filesystem::path rom_file = KORVEL_SPECTRUM_ROM;
const std::filesystem::path stub_rom_file = KORVEL_SPECTRUM_STUB_ROM;
// Where the tape's code block lands and where the loader's RANDOMIZE USR jumps.
constexpr std::uint16_t code_start = 24000;
// The paging OpenSE's stub sets before it jumps into ROM 1.
constexpr std::uint8_t basic_paging = 0x10;

// A file of the wrong size fails the test, but its bytes are still handed back.
std::vector<std::uint8_t> rom_bytes(const std::filesystem::path& file)
{
    const std::string rom = read_bytes(file);
    EXPECT_EQ(rom.size(), 16384u) << file;
    return std::vector<std::uint8_t>(rom.begin(), rom.end());
}

std::vector<std::uint8_t> spectrum_rom() { return rom_bytes(rom_file); }

void load_128k_roms(Spectrum128& machine)
{
    // A ROM file shorter than a bank leaves the rest of the bank as it was; a longer one is cut at
    // the bank's end.
    for (const auto& [rom, file] : {std::pair{0, stub_rom_file}, std::pair{1, rom_file}}) {
        const std::vector<std::uint8_t> bytes = rom_bytes(file);
        Spectrum128::Bank& bank = machine.roms[std::size_t(rom)];
        std::copy_n(bytes.begin(), std::min(bytes.size(), bank.size()), bank.begin());
    }
}

// The CPU as BASIC's USR leaves it for the code it calls at 24000.
SpectrumCore::Cpu loader_cpu(std::uint16_t start = code_start)
{
    SpectrumCore::Cpu cpu;
    cpu.sp = 23990;
    cpu.pc = start;
    cpu.im = 1;
    // Both flip-flops set, so the frame interrupt is taken in mode 1 from the first frame on.
    cpu.iff1 = cpu.iff2 = true;
    return cpu;
}

}  // namespace

Snapshot read_snapshot(const std::filesystem::path& file)
{
    const std::string bytes = read_bytes(file);
    start_libspectrum();
    // Freed once, after the reading below, whether or not the read succeeded; on an error the
    // Snapshot keeps its defaults: machine unknown, border −1, no RAM and no banks.
    libspectrum_snap* snap = libspectrum_snap_alloc();
    Snapshot read;
    const libspectrum_error error = libspectrum_snap_read(snap, reinterpret_cast<const libspectrum_byte*>(bytes.data()),
                                                          bytes.size(), LIBSPECTRUM_ID_UNKNOWN, file.string().c_str());
    EXPECT_EQ(error, LIBSPECTRUM_ERROR_NONE) << libspectrum_last_error();
    if (error == LIBSPECTRUM_ERROR_NONE) {
        read.machine = libspectrum_snap_machine(snap);
        // A 128K snapshot yields its eight banks and its 7FFDh paging, and a 48K one its 48 KiB,
        // never both.
        if (libspectrum_machine_capabilities(read.machine) & LIBSPECTRUM_MACHINE_CAPABILITY_128_MEMORY) {
            read.banks.resize(8);
            for (std::size_t page = 0; page < read.banks.size(); ++page)
                if (const libspectrum_byte* const bytes_of_page = libspectrum_snap_pages(snap, int(page)))
                    std::copy_n(bytes_of_page, sizeof(Spectrum128::Bank), read.banks[page].begin());
                else
                    ADD_FAILURE() << file << " holds no bank " << page;
            read.paging = libspectrum_snap_out_128_memoryport(snap);
        } else
            for (const int page : {5, 2, 0}) {
                const libspectrum_byte* const bytes_of_page = libspectrum_snap_pages(snap, page);
                read.ram.insert(read.ram.end(), bytes_of_page, bytes_of_page + 16384);
            }
        // A as the high byte and F as the low one: A = 12h, F = 34h gives AF = 1234h.
        const auto pair = [](libspectrum_byte high, libspectrum_byte low) { return std::uint16_t(high << 8 | low); };
        SpectrumCore::Cpu& cpu = read.cpu;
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
        // Only bits 0 to 2 of the last ULA write, the border colour.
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
        // Other blocks still take an empty entry, so a block's index in the result is its place on
        // the tape, as BankedBlock::block counts it.
        if (libspectrum_tape_block_type(block) != LIBSPECTRUM_TAPE_BLOCK_ROM) {
            blocks.emplace_back();
            continue;
        }
        const libspectrum_byte* const data = libspectrum_tape_block_data(block);
        // The data keeps its flag byte first and its checksum byte last; callers strip them with
        // begin() + 1 and end() − 1.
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

void load_snapshot(Spectrum128& machine, const Snapshot& snapshot)
{
    load_128k_roms(machine);
    // On a mismatch the machine keeps its ROMs but gets neither banks nor CPU.
    if (snapshot.banks.size() != machine.banks.size()) {
        ADD_FAILURE() << "not a 128K's snapshot: " << snapshot.banks.size() << " banks";
        return;
    }
    std::ranges::copy(snapshot.banks, machine.banks.begin());
    // Paging before the CPU, so the first instruction sees the snapshot's banks at C000h.
    machine.set_paging(snapshot.paging);
    machine.set_cpu(snapshot.cpu);
}

void load_as_the_loader_starts(Z80Machine& machine, std::span<const std::uint8_t> code)
{
    const LoadedBlock block{code_start, code};
    load_as_the_loader_starts(machine, {&block, 1}, code_start);
}

void load_as_the_loader_starts(Z80Machine& machine, std::span<const LoadedBlock> blocks, std::uint16_t start)
{
    machine.load(0, spectrum_rom());
    for (const LoadedBlock& block : blocks)
        machine.load(block.address, block.bytes);
    machine.set_cpu(loader_cpu(start));
}

void load_as_the_loader_starts(Spectrum128& machine, std::span<const std::uint8_t> code)
{
    load_128k_roms(machine);
    // Paged before loading: bytes of the code past 49152 go into the bank paging maps at C000h,
    // not into whichever bank was there before.
    machine.set_paging(basic_paging);
    machine.load(code_start, code);
    machine.set_cpu(loader_cpu());
}

void place_tape_blocks(Spectrum128& machine, const std::vector<std::vector<std::uint8_t>>& blocks,
                       std::span<const BankedBlock> places)
{
    for (const BankedBlock& place : places) {
        if (place.block >= blocks.size() || place.bank < 0 || place.bank >= int(machine.banks.size())) {
            ADD_FAILURE() << "no block " << place.block << " or no bank " << place.bank;
            continue;
        }
        const std::vector<std::uint8_t>& block = blocks[place.block];
        // A data block needs at least a flag and a checksum; its XOR over flag, data and checksum
        // must be 0, and length counts only the data, e.g. 5 bytes give 3 bytes of data copied
        // from block[1].
        const bool data = block.size() >= 2 && block.front() == data_flag;
        const std::uint8_t checksum =
            std::accumulate(block.begin(), block.end(), std::uint8_t(0), std::bit_xor<std::uint8_t>());
        const std::size_t length = data ? block.size() - 2 : 0;
        // offset + length may equal the bank's size but not pass it, so a block that fits exactly
        // ends on the bank's last byte.
        if (!data || checksum != 0 || place.offset + length > sizeof(Spectrum128::Bank)) {
            ADD_FAILURE() << "block " << place.block << " of " << block.size()
                          << " bytes is no data block with a right checksum that fits bank " << place.bank
                          << " from offset " << place.offset;
            continue;
        }
        std::copy_n(block.begin() + 1, length, machine.banks[std::size_t(place.bank)].begin() + place.offset);
    }
}

bool shows(const SpectrumCore& machine, const SpectrumScreen& expected)
{
    // Byte-for-byte over all 6,912 bytes, bitmap and attributes alike.
    return std::ranges::equal(machine.screen(), expected);
}

void print_text_line(SpectrumScreen& screen, std::string_view text)
{
    for (std::size_t column = 0; column < text.size(); ++column) {
        const auto glyph_lines = glyph(text[column]);
        // Row 23's eight pixel lines, 184 to 191, one glyph byte each, in the character's column.
        for (int line = 0; line < 8; ++line)
            screen[bitmap_offset(8 * 23 + line, int(column))] = glyph_lines[std::size_t(line)];
        screen[attribute_offset(23, int(column))] = blank_attribute;
    }
}

void expect_fuse_screenshot(const std::filesystem::path& png, const SpectrumScreen& expected)
{
    const QImage shot(QString::fromStdString(png.string()), "PNG");
    // The 2× screen with its border: 2 × 256 + 2 × 64 = 640 wide, 2 × 192 + 2 × 48 = 480 high.
    ASSERT_EQ(shot.size(), QSize(640, 480)) << png;
    int mismatches = 0;
    for (int y = 0; y < 192; ++y)
        for (int x = 0; x < 256; ++x) {
            // Bit 7 is the byte's leftmost pixel: x = 10 is byte column 1 with mask 80h >> 2 =
            // 20h.
            const bool ink = expected[bitmap_offset(y, x / 8)] & (0x80 >> (x % 8));
            // Two opposite corners of the pixel's 2 × 2 square, so both its rows and its columns
            // are checked; grey below 96 counts as ink.
            for (const QPoint& corner : {QPoint(64 + 2 * x, 48 + 2 * y), QPoint(65 + 2 * x, 49 + 2 * y)})
                if ((qGray(shot.pixel(corner)) < 96) != ink && mismatches++ < 10)
                    ADD_FAILURE() << "screen pixel " << x << ',' << y << (ink ? " is ink" : " is paper");
        }
    EXPECT_EQ(mismatches, 0) << "run docs/spectrum-screenshot.sh again to bring " << png << " up to date";
}

}  // namespace korvel::fixture
