#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include <libspectrum.h>

#include "listing/spectrum_screen.h"
#include "tests/spectrum_128k.h"
#include "tests/z80_machine.h"

namespace korvel::fixture {

// The tapes and snapshots the Spectrum programs are written to, read back with libspectrum (the
// reader independent of the writer), and loaded into the emulated 48K with the free OpenSE BASIC
// ROM below 16384, or into the emulated 128K with OpenSE's stub as ROM 0 (it pages ROM 1 in) and
// OpenSE BASIC as ROM 1.

// The file extensions of the tapes and snapshots the Spectrum commands write.
inline constexpr const char* spectrum_extensions_written[] = {".tap", ".tzx", ".z80", ".sna", ".szx"};

// The keys the programs read, on their half-rows: the address line 8 + half_row that selects it,
// the key's bit.
namespace keys {
inline constexpr Z80Machine::Key q{2, 0};
inline constexpr Z80Machine::Key a{1, 0};
inline constexpr Z80Machine::Key o{5, 1};
inline constexpr Z80Machine::Key p{5, 0};
inline constexpr Z80Machine::Key n{7, 3};
inline constexpr Z80Machine::Key space{7, 0};
inline constexpr Z80Machine::Key five{3, 4};
inline constexpr Z80Machine::Key six{4, 4};
inline constexpr Z80Machine::Key seven{4, 3};
inline constexpr Z80Machine::Key eight{4, 2};
}  // namespace keys

// A snapshot as libspectrum reads it: a 48K's RAM from 16384, or a 128K's eight banks and the
// value of its port 7FFDh; the CPU, the border.
struct Snapshot {
    libspectrum_machine machine = LIBSPECTRUM_MACHINE_UNKNOWN;
    std::vector<std::uint8_t> ram;         // a 48K's 48 KiB; empty for a 128K
    std::vector<Spectrum128::Bank> banks;  // a 128K's banks 0 to 7; none for a 48K
    std::uint8_t paging = 0;
    SpectrumCore::Cpu cpu;
    int border = -1;
};
Snapshot read_snapshot(const std::filesystem::path& file);

// The data of each block of a tape, or nothing for a block that is no standard ROM block.
std::vector<std::vector<std::uint8_t>> read_tape(const std::filesystem::path& file);

// The ROM, the snapshot's RAM and its CPU.
void load_snapshot(Z80Machine& machine, const Snapshot& snapshot);
// The ROMs, the snapshot's banks, its paging and its CPU.
void load_snapshot(Spectrum128& machine, const Snapshot& snapshot);

// The machine as BASIC's RANDOMIZE USR 24000 leaves it once LOAD ""CODE has put the code block
// there: interrupts on in mode 1, the stack just below CLEAR's 23999. On the 128K the paging is
// as OpenSE's stub leaves it for BASIC (10h: ROM 1, bank 0 at C000h, bank 5's screen shown).
void load_as_the_loader_starts(Z80Machine& machine, std::span<const std::uint8_t> code);
void load_as_the_loader_starts(Spectrum128& machine, std::span<const std::uint8_t> code);
// The same for a loader of several code blocks, each at its address, that starts at `start`.
struct LoadedBlock {
    std::uint16_t address;
    std::span<const std::uint8_t> bytes;
};
void load_as_the_loader_starts(Z80Machine& machine, std::span<const LoadedBlock> blocks, std::uint16_t start);

// Where a 128K's loader puts a data block of its tape: the block's place among the tape's blocks,
// the bank, and the offset in the bank of the block's first byte.
struct BankedBlock {
    std::size_t block;
    int bank;
    std::uint16_t offset = 0;
};
// The bytes of each of those blocks, between its flag and its checksum, in its bank, as the loader
// would have loaded them with the bank paged in: a stand-in for running it against the tape. A
// block that is not a data block (flag FFh) with a right checksum, or that would run past its
// bank's end, fails the test and is left out.
void place_tape_blocks(Spectrum128& machine, const std::vector<std::vector<std::uint8_t>>& blocks,
                       std::span<const BankedBlock> places);

// Whether the screen the machine's TV shows holds that screen.
bool shows(const SpectrumCore& machine, const SpectrumScreen& expected);

// The text over the bottom text line (row 23) from column 0, in the programs' own font, black on
// white: as the viewer prints a name and the maze the square and facing.
void print_text_line(SpectrumScreen& screen, std::string_view text);

// A screenshot of Fuse (docs/spectrum-screenshot.sh) shows the screen's pixels: at twice the
// size, a 32 × 24 pixel border around the screen, each pixel 2 × 2, ink black and paper light
// grey. Fails the test at the first ten pixels that differ.
void expect_fuse_screenshot(const std::filesystem::path& png, const SpectrumScreen& expected);

}  // namespace korvel::fixture
