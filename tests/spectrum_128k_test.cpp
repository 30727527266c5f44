#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <libspectrum.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tests/spectrum_128k.h"
#include "tests/spectrum_files.h"
#include "tests/spectrum_model.h"
#include "tests/support.h"
#include "tests/z80_machine.h"
#include "zx/libspectrum_start.h"
#include "zx/loader_tape.h"

namespace korvel::fixture {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::uint16_t code_at = 0x8000;  // bank 2, whatever the paging

// Runs the code at 8000h to its HALT with the registers given.
void run_code(Spectrum128& machine, const Bytes& code, const SpectrumCore::Registers& registers = {})
{
    machine.load(code_at, code);
    SpectrumCore::Cpu cpu;
    cpu.main = registers;
    cpu.sp = 0x9000;
    machine.set_cpu(cpu);
    ASSERT_TRUE(machine.run(code_at, 10'000));
}

// OUT (C),A, then HALT.
void out(Spectrum128& machine, std::uint16_t port, std::uint8_t value)
{
    run_code(machine, {0xED, 0x79, 0x76}, {.af = std::uint16_t(value << 8), .bc = port});
}

// Bank n's bytes hold n + 40h, each bank told apart by what the CPU reads.
void mark_banks(Spectrum128& machine)
{
    for (std::size_t n = 0; n < machine.banks.size(); ++n)
        machine.banks[n].fill(std::uint8_t(0x40 + n));
}

// Bits 0–2 of port 7FFDh put their bank at C000h, for the CPU's reads and writes; bank 5 stays at
// 4000h and bank 2 at 8000h.
TEST(Spectrum128, PortPagesTheBankAtC000h)
{
    for (std::uint8_t bank = 0; bank < 8; ++bank) {
        SCOPED_TRACE(int(bank));
        Spectrum128 machine;
        mark_banks(machine);
        // LD BC,7FFDh; LD A,bank; OUT (C),A; LD A,(C080h); LD (C101h),A; LD A,(4000h); LD (C102h),A;
        // HALT: its 20 bytes in bank 2, whose bytes from 80h on are still 42h.
        run_code(machine, {0x01, 0xFD, 0x7F, 0x3E, bank, 0xED, 0x79, 0x3A, 0x80, 0xC0, 0x32, 0x01, 0xC1, 0x3A,
                           0x00, 0x40, 0x32, 0x02, 0xC1, 0x76});
        EXPECT_EQ(machine.paging(), bank);
        EXPECT_EQ(machine.paged_bank(), bank);
        EXPECT_EQ(machine.peek(0xC080), 0x40 + bank);
        for (std::size_t n = 0; n < 8; ++n) {
            EXPECT_EQ(machine.banks[n][0x101], 0x40 + n) << "bank " << n;
            EXPECT_EQ(machine.banks[n][0x102], n == bank ? 0x45 : 0x40 + n) << "bank " << n;
        }
        EXPECT_EQ(machine.banks[2][0], 0x01) << "the code at 8000h, in bank 2";
    }
}

// The code pages its own bank out: the next opcode comes from the bank paged in.
TEST(Spectrum128, NextOpcodeComesFromTheBankPagedIn)
{
    Spectrum128 machine;
    // At C000h in bank 0: LD BC,7FFDh; LD A,4; OUT (C),A; at C007h LD A,0; HALT.
    const Bytes bank_0 = {0x01, 0xFD, 0x7F, 0x3E, 0x04, 0xED, 0x79, 0x3E, 0x00, 0x76};
    std::ranges::copy(bank_0, machine.banks[0].begin());
    // At C007h in bank 4: LD A,44h; HALT.
    std::ranges::copy(Bytes{0x3E, 0x44, 0x76}, machine.banks[4].begin() + 7);
    ASSERT_TRUE(machine.run(0xC000, 1000));
    EXPECT_EQ(machine.registers().af >> 8, 0x44);
}

// Bit 4 pages ROM 1 in below 4000h; the CPU's writes there are lost in either ROM.
TEST(Spectrum128, RomBitPagesRom1)
{
    Spectrum128 machine;
    machine.roms[0].fill(0xAA);
    machine.roms[1].fill(0xBB);
    EXPECT_EQ(machine.peek(0x0000), 0xAA);
    out(machine, 0x7FFD, 0x10);
    EXPECT_EQ(machine.peek(0x0000), 0xBB);
    EXPECT_EQ(machine.peek(0x3FFF), 0xBB);
    run_code(machine, {0x32, 0x00, 0x00, 0x32, 0xFF, 0x3F, 0x76}, {.af = 0x1200});  // LD (0),A; LD (3FFFh),A
    EXPECT_TRUE(std::ranges::all_of(machine.roms[0], [](std::uint8_t b) { return b == 0xAA; }));
    EXPECT_TRUE(std::ranges::all_of(machine.roms[1], [](std::uint8_t b) { return b == 0xBB; }));
}

// Bit 3 shows bank 7's screen instead of bank 5's, wherever bank 7 is paged; 4000h stays bank 5.
TEST(Spectrum128, ShadowScreenBitShowsBank7)
{
    Spectrum128 machine;
    mark_banks(machine);
    const auto all = [](std::span<const std::uint8_t> bytes, std::uint8_t value) {
        return std::ranges::all_of(bytes, [&](std::uint8_t b) { return b == value; });
    };
    EXPECT_TRUE(all(machine.screen(), 0x45));
    out(machine, 0x7FFD, 0x08);
    EXPECT_TRUE(all(machine.screen(), 0x47));
    EXPECT_EQ(machine.peek(0x4000), 0x45);
    EXPECT_EQ(machine.peek(0xC000), 0x40) << "bank 0 at C000h";

    machine.clear_screen();
    EXPECT_TRUE(all(std::span(machine.banks[7]).first(6144), 0));
    EXPECT_TRUE(all(std::span(machine.banks[7]).subspan(6144, 768), 56));
    EXPECT_EQ(machine.banks[7][6912], 0x47);
    EXPECT_TRUE(all(machine.banks[5], 0x45)) << "bank 5's screen is not shown";
}

// The first write into the shown screen is the one into bank 7 at C000h, not bank 5's at 4000h.
TEST(Spectrum128, ScreenWriteIsIntoTheShownBank)
{
    Spectrum128 machine;
    out(machine, 0x7FFD, 0x0F);  // bank 7 at C000h and shown
    std::uint8_t bank_5_then = 0;
    std::uint8_t bank_7_then = 0xFF;
    machine.before_screen_write = [&] {
        bank_5_then = machine.banks[5][0];
        bank_7_then = machine.banks[7][0];
    };
    run_code(machine, {0x32, 0x00, 0x40, 0x32, 0x00, 0xC0, 0x76}, {.af = 0x9900});  // LD (4000h),A; LD (C000h),A
    EXPECT_EQ(bank_5_then, 0x99) << "called before the write into bank 7, after the one into bank 5";
    EXPECT_EQ(bank_7_then, 0x00);
    EXPECT_EQ(machine.banks[7][0], 0x99);
}

// The port is decoded from address lines 15 and 1 alone; the ULA's even ports take the border too.
TEST(Spectrum128, PortIsDecodedByA15AndA1)
{
    const struct {
        std::uint16_t port;
        bool pages;
        int border;
    } cases[] = {
        {0x7FFD, true, 0},  {0x7FFC, true, 3},  {0x3FFD, true, 0},  {0x00FD, true, 0},  {0x7F01, true, 0},
        {0xFFFD, false, 0}, {0xBFFD, false, 0}, {0x7FFF, false, 0}, {0x7FFE, false, 3}, {0x80FD, false, 0},
    };
    for (const auto& c : cases) {
        Spectrum128 machine;
        out(machine, c.port, 0x03);
        EXPECT_EQ(machine.paging(), c.pages ? 0x03 : 0x00) << c.port;
        EXPECT_EQ(machine.border(), c.border) << c.port;
    }
}

// Bit 5 locks the paging: later writes are ignored until a reset, which pages everything back to 0.
TEST(Spectrum128, LockHoldsThePagingUntilAReset)
{
    Spectrum128 machine;
    mark_banks(machine);
    out(machine, 0x7FFD, 0x23);  // bank 3, locked
    out(machine, 0x7FFD, 0x04);
    EXPECT_EQ(machine.paging(), 0x23);
    EXPECT_EQ(machine.peek(0xC000), 0x43);
    machine.reset();
    EXPECT_EQ(machine.paging(), 0x00);
    EXPECT_EQ(machine.peek(0xC000), 0x40);
    out(machine, 0x7FFD, 0x04);
    EXPECT_EQ(machine.paging(), 0x04);
}

// Reading port 7FFDh writes the byte read into its latch: with nothing answering, FFh, its six
// bits paging bank 7, the shadow screen and ROM 1 in, and locking them.
TEST(Spectrum128, ReadingThePortWritesItsLatch)
{
    const struct {
        std::uint16_t port;
        std::uint8_t paging;
    } cases[] = {{0x7FFD, 0x3F}, {0x7FFF, 0x00}, {0xFFFD, 0x00}};
    for (const auto& c : cases) {
        Spectrum128 machine;
        run_code(machine, {0xED, 0x78, 0x76}, {.bc = c.port});  // IN A,(C)
        EXPECT_EQ(machine.registers().af >> 8, 0xFF) << c.port;
        EXPECT_EQ(machine.paging(), c.paging) << c.port;
    }
}

// The RAM's image is the eight banks in order.
TEST(Spectrum128, RamIsTheBanksInOrder)
{
    Spectrum128 machine;
    machine.banks[3][5] = 7;
    machine.banks[7][16383] = 9;
    Bytes ram = machine.ram();
    ASSERT_EQ(ram.size(), 8u * 16384);
    EXPECT_EQ(ram[3 * 16384 + 5], 7);
    EXPECT_EQ(ram[8 * 16384 - 1], 9);
    ram[6 * 16384 + 1] = 5;
    machine.set_ram(ram);
    EXPECT_EQ(machine.banks[6][1], 5);
    EXPECT_EQ(machine.banks[3][5], 7);
}

// DI; HALT: the CPU waits the frames out, 70,908 T-states each on the 128K, 69,888 on the 48K.
TEST(Spectrum128, FrameIs70908TStates)
{
    const struct {
        SpectrumModel model;
        std::uint64_t frame;
    } cases[] = {{SpectrumModel::spectrum_128k, 70908}, {SpectrumModel::spectrum_48k, 69888}};
    for (const auto& c : cases) {
        const std::unique_ptr<SpectrumCore> machine = make_spectrum(c.model);
        machine->load(code_at, Bytes{0xF3, 0x76});
        SpectrumCore::Cpu cpu;
        cpu.pc = code_at;
        machine->set_cpu(cpu);
        machine->run_frames(3);
        EXPECT_EQ(machine->t_states(), 3 * c.frame);
        EXPECT_EQ(machine->frame_t_state(), 0u);
    }
}

// The interrupt stays raised for 36 T-states on the 128K, 32 on the 48K. From 4 T-states before a
// frame's end with interrupts off: NOP to the frame's start, `nops` more, EI and NOP, the
// interrupt's first chance, at T-state 4 × nops + 8; a HALT after, and one at 38h where the
// interrupt in mode 1 lands.
TEST(Spectrum128, InterruptIsRaisedFor36TStates)
{
    const struct {
        SpectrumModel model;
        int nops;
        bool taken;
    } cases[] = {
        {SpectrumModel::spectrum_128k, 6, true},   // at 32
        {SpectrumModel::spectrum_128k, 7, false},  // at 36
        {SpectrumModel::spectrum_48k, 6, false},   // at 32
        {SpectrumModel::spectrum_48k, 5, true},    // at 28
    };
    for (const auto& c : cases) {
        const std::unique_ptr<SpectrumCore> machine = make_spectrum(c.model);
        Bytes code(std::size_t(1 + c.nops), 0x00);
        code.insert(code.end(), {0xFB, 0x00, 0x76});
        machine->load(code_at, code);
        machine->poke(0x38, 0x76);
        SpectrumCore::Cpu cpu;
        cpu.sp = 0x9000;
        cpu.im = 1;
        machine->set_cpu(cpu);
        machine->set_frame_t_state(machine->tv_frame().frame_t_states() - 4);
        ASSERT_TRUE(machine->run(code_at, 1000));
        EXPECT_EQ(machine->sp(), c.taken ? 0x8FFE : 0x9000) << c.nops << " NOPs";
    }
}

// OpenSE's stub, as ROM 0, pages ROM 1 in from a reset (LD BC,7FFDh; LD A,10h; OUT (C),A) and
// carries on at 0007h in OpenSE BASIC, whose RST 0 there starts it. Two seconds on, BASIC has
// found RAM up to 65535 (P_RAMT, 5CB4h), bank 0 at C000h, and printed its message in the
// screen's bottom third.
TEST(Spectrum128Files, StubPagesInBasic)
{
    Spectrum128 machine;
    load_as_the_loader_starts(machine, {});
    machine.reset();
    EXPECT_EQ(machine.peek(0x0007), 0x00) << "the stub";
    machine.run_instruction(0x0000);
    machine.run_instruction(0x0003);
    EXPECT_EQ(machine.paging(), 0x00);
    machine.run_instruction(0x0005);
    EXPECT_EQ(machine.paging(), 0x10);
    EXPECT_EQ(machine.peek(0x0007), 0xC7) << "RST 0, in OpenSE BASIC";
    machine.run_frames(100);
    EXPECT_EQ(machine.paging(), 0x10);
    EXPECT_EQ(machine.peek(0x5CB4) | machine.peek(0x5CB5) << 8, 65535);
    const std::span<const std::uint8_t> bottom_third = machine.screen().subspan(4096, 2048);
    EXPECT_TRUE(std::ranges::any_of(bottom_third, [](std::uint8_t b) { return b != 0; }));
}

// Bank n's byte k: every bank and every byte told apart.
std::uint8_t bank_byte(std::size_t bank, std::size_t k) { return std::uint8_t(k * 7 + bank * 31 + k / 256); }

// A 128K snapshot written by libspectrum: bank n holding bank_byte, bank 3 at C000h with the
// shadow screen and ROM 1 (1Bh), PC at C000h where bank 3 holds LD HL,(C100h); HALT.
Bytes snapshot_128k(libspectrum_id_t id)
{
    start_libspectrum();
    libspectrum_snap* const snap = libspectrum_snap_alloc();
    libspectrum_snap_set_machine(snap, LIBSPECTRUM_MACHINE_128);
    for (int n = 0; n < 8; ++n) {
        libspectrum_byte* const page = libspectrum_new(libspectrum_byte, 16384);
        for (std::size_t k = 0; k < 16384; ++k)
            page[k] = bank_byte(std::size_t(n), k);
        if (n == 3)
            std::ranges::copy(Bytes{0x2A, 0x00, 0xC1, 0x76}, page);
        libspectrum_snap_set_pages(snap, n, page);
    }
    libspectrum_snap_set_out_128_memoryport(snap, 0x1B);
    libspectrum_snap_set_pc(snap, 0xC000);
    libspectrum_snap_set_sp(snap, 0x9000);
    libspectrum_snap_set_bc(snap, 0x1234);
    libspectrum_snap_set_ix(snap, 0x5678);
    libspectrum_snap_set_i(snap, 0x3F);
    libspectrum_snap_set_im(snap, 1);
    libspectrum_snap_set_iff1(snap, 1);
    libspectrum_snap_set_iff2(snap, 1);
    libspectrum_snap_set_out_ula(snap, 2);
    libspectrum_byte* buffer = nullptr;
    std::size_t length = 0;
    int lost = 0;
    EXPECT_EQ(libspectrum_snap_write(&buffer, &length, &lost, snap, id, nullptr, 0), LIBSPECTRUM_ERROR_NONE)
        << libspectrum_last_error();
    EXPECT_FALSE(lost & LIBSPECTRUM_FLAG_SNAPSHOT_MAJOR_INFO_LOSS);
    libspectrum_snap_free(snap);
    Bytes bytes(buffer, buffer + length);
    libspectrum_free(buffer);
    return bytes;
}

// A 128K's snapshot read back: every bank, the paging, the CPU; loaded, the CPU runs from bank 3
// at C000h and the TV shows bank 7.
TEST(Spectrum128Files, SnapshotsLoadEveryBankAndThePaging)
{
    const struct {
        const char* file;
        libspectrum_id_t id;
    } cases[] = {
        {"banks.z80", LIBSPECTRUM_ID_SNAPSHOT_Z80},
        {"banks.szx", LIBSPECTRUM_ID_SNAPSHOT_SZX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        WorkFolder folder;
        const Bytes written = snapshot_128k(c.id);
        write_bytes(folder / c.file, std::string(written.begin(), written.end()));
        const Snapshot snapshot = read_snapshot(folder / c.file);
        EXPECT_TRUE(snapshot.ram.empty());
        ASSERT_EQ(snapshot.banks.size(), 8u);
        EXPECT_EQ(snapshot.paging, 0x1B);
        EXPECT_EQ(snapshot.cpu.pc, 0xC000);
        EXPECT_EQ(snapshot.cpu.main.bc, 0x1234);
        EXPECT_EQ(snapshot.border, 2);

        Spectrum128 machine;
        load_snapshot(machine, snapshot);
        EXPECT_EQ(machine.paging(), 0x1B);
        for (std::size_t n = 0; n < 8; ++n)
            for (std::size_t k = n == 3 ? 4 : 0; k < 16384; ++k)
                if (machine.banks[n][k] != bank_byte(n, k)) {
                    ADD_FAILURE() << "bank " << n << " byte " << k;
                    break;
                }
        EXPECT_TRUE(std::ranges::equal(machine.screen(), std::span(machine.banks[7]).first(6912)));
        EXPECT_EQ(machine.peek(0x0000), 0xF3) << "ROM 1, OpenSE BASIC";
        ASSERT_TRUE(machine.run(0xC000, 1000));
        EXPECT_EQ(machine.registers().hl, bank_byte(3, 0x101) << 8 | bank_byte(3, 0x100));
        EXPECT_EQ(machine.registers().bc, 0x1234);
    }
}

// A tape file's bytes, each block as a standard-speed data block: in a .tap its length before it;
// in a .tzx, after the file's header, block 10h with its pause and length.
std::string tape_file(const std::vector<Bytes>& blocks, bool tzx)
{
    std::string bytes = tzx ? std::string("ZXTape!\x1A\x01\x14", 10) : std::string();
    for (const Bytes& block : blocks) {
        if (tzx)
            bytes += std::string{'\x10', '\xE8', '\x03'};  // a pause of 1,000 ms
        bytes += char(block.size() & 0xFF);
        bytes += char(block.size() >> 8);
        bytes.append(block.begin(), block.end());
    }
    return bytes;
}

// A 128K tape's blocks put where its loader puts them: a whole bank, and a block from 200h in
// another; the code block where BASIC loads it, run with ROM 1 paged as BASIC leaves it, reads
// them.
TEST(Spectrum128Files, TapeBlocksGoIntoTheirBanks)
{
    Bytes whole_bank(16384);
    for (std::size_t k = 0; k < whole_bank.size(); ++k)
        whole_bank[k] = std::uint8_t(3 * k + (k >> 8) + 0x20);
    const Bytes part(1000, 0x5A);
    // LD BC,7FFDh; LD A,11h; OUT (C),A; LD A,(C000h); LD B,A; LD A,(5DC0h); HALT: bank 1 at C000h.
    const Bytes code = {0x01, 0xFD, 0x7F, 0x3E, 0x11, 0xED, 0x79, 0x3A, 0x01, 0xC0, 0x47, 0x3A, 0xC0, 0x5D, 0x76};
    const std::vector<Bytes> blocks = {
        rom_block(header_flag, tape_header(TapeFileType::code, "bank1", whole_bank.size(), 0xC000, 32768)),
        rom_block(data_flag, whole_bank),
        rom_block(header_flag, tape_header(TapeFileType::code, "bank6", part.size(), 0xC200, 32768)),
        rom_block(data_flag, part),
        rom_block(data_flag, code),
    };
    const BankedBlock places[] = {{1, 1, 0}, {3, 6, 0x200}};
    for (const bool tzx : {false, true}) {
        SCOPED_TRACE(tzx ? "tzx" : "tap");
        WorkFolder folder;
        const std::filesystem::path file = folder / (tzx ? "banks.tzx" : "banks.tap");
        write_bytes(file, tape_file(blocks, tzx));
        const std::vector<Bytes> read = read_tape(file);
        ASSERT_EQ(read.size(), blocks.size());

        Spectrum128 machine;
        load_as_the_loader_starts(machine, Bytes(read[4].begin() + 1, read[4].end() - 1));
        place_tape_blocks(machine, read, places);
        EXPECT_TRUE(std::ranges::equal(machine.banks[1], whole_bank));
        EXPECT_TRUE(std::ranges::equal(std::span(machine.banks[6]).subspan(0x200, part.size()), part));
        EXPECT_EQ(machine.banks[6][0x1FF], 0);
        EXPECT_EQ(machine.banks[6][0x200 + part.size()], 0);

        EXPECT_EQ(machine.paging(), 0x10);
        ASSERT_TRUE(machine.run(24000, 1000));
        EXPECT_EQ(machine.registers().bc >> 8, whole_bank[1]);
        EXPECT_EQ(machine.registers().af >> 8, 0x01) << "the code's first byte, at 24000 in bank 5";
        EXPECT_EQ(machine.banks[5][24000 - 16384], 0x01);
    }
}

// A block that a loader would refuse, or that would not fit its bank, fails the test.
TEST(Spectrum128Files, BadTapeBlocksFail)
{
    Bytes bad_checksum = rom_block(data_flag, Bytes(10, 1));
    bad_checksum.back() ^= 1;
    const std::vector<Bytes> blocks = {bad_checksum, rom_block(header_flag, Bytes(17, 0)),
                                       rom_block(data_flag, Bytes(100, 2))};
    const struct {
        BankedBlock place;
        const char* what;
    } cases[] = {
        {{0, 1, 0}, "a wrong checksum"},
        {{1, 1, 0}, "a header"},
        {{2, 1, 16300}, "past the bank's end"},
        {{2, 8, 0}, "no bank 8"},
        {{3, 1, 0}, "no block 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spectrum128 machine;
        EXPECT_NONFATAL_FAILURE(place_tape_blocks(machine, blocks, std::span(&c.place, 1)), "block");
        EXPECT_TRUE(std::ranges::all_of(machine.banks[1], [](std::uint8_t b) { return b == 0; }));
    }
}

}  // namespace
}  // namespace korvel::fixture
