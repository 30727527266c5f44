#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "tests/spectrum_128k.h"
#include "tests/spectrum_model.h"
#include "tests/z80_machine.h"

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

}  // namespace
}  // namespace korvel::fixture
