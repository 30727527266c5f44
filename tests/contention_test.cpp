#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tests/contention.h"
#include "tests/spectrum_128k.h"
#include "tests/z80_machine.h"

namespace korvel::fixture {
namespace {

// The wait states of a contended cycle starting at T-state t of the frame.
struct WaitAt {
    std::uint64_t t;
    int wait;
};

void expect_waits(const TvFrame& frame, std::span<const WaitAt> cases)
{
    for (const WaitAt& c : cases)
        EXPECT_EQ(frame.wait(c.t), c.wait) << c.t;
}

// Wait states by T-state of the frame: the ULA holds a cycle from T-state 14,335, by 6, 5, 4, 3, 2,
// 1, 0, 0 over each eight T-states of the first 128 of a line, for the 192 lines of the screen.
TEST(Contention, WaitsByTheTStateOfTheFrame)
{
    const WaitAt cases[] = {
        {0, 0},
        {14334, 0},                    // the border above the screen
        {14335, 6},                    // the screen's first T-state
        {14336, 5}, {14337, 4}, {14338, 3}, {14339, 2}, {14340, 1}, {14341, 0}, {14342, 0},
        {14343, 6},                    // the next eight
        {14335 + 125, 1},              // the last eight of the line's 128: 125 mod 8 = 5
        {14335 + 127, 0},
        {14463, 0},                    // 14,335 + 128: the right border
        {14335 + 223, 0},
        {14559, 6},                    // 14,335 + 224: the second line
        {14335 + 191 * 224, 6},        // 57,119: the last line
        {14335 + 191 * 224 + 127, 0},
        {14335 + 192 * 224, 0},        // 57,343: below the screen
        {69887, 0},
        {69888 + 14335, 6},            // the next frame
    };
    expect_waits(spectrum_48k, cases);
}

// The registers an instruction starts with: by default HL at 7100h, DE at 7200h, the stack, IX and
// IY at 9000h, I at 12h (outside 40h–7Fh), R at 0.
struct Start {
    std::uint16_t bc = 1;
    std::uint16_t af = 0;
    std::uint16_t hl = 0x7100;
    std::uint16_t ix = 0x9000;
    std::uint16_t sp = 0x9000;
    std::uint8_t i = 0x12;
};

// A contended machine with the code at pc and the CPU set to run it.
void prepare(SpectrumCore& machine, std::uint16_t pc, std::span<const std::uint8_t> code, const Start& start)
{
    machine.set_contention(true);
    machine.load(pc, code);
    SpectrumCore::Cpu cpu;
    cpu.main = {.af = start.af, .bc = start.bc, .de = 0x7200, .hl = start.hl};
    cpu.ix = cpu.iy = start.ix;
    cpu.sp = start.sp;
    cpu.pc = pc;
    cpu.i = start.i;
    cpu.im = 1;
    machine.set_cpu(cpu);
}

// The cycles as "kind:address", a run of internal T-states at one address as "i:address x count",
// an interrupt's acknowledge as "a" and its count. Kinds: f opcode fetch, r read, w write, in and
// out I/O, i internal.
std::string cycles_text(const std::vector<Z80Cycle>& cycles)
{
    static const char* const kinds[] = {"f", "r", "w", "in", "out", "i", "a"};
    std::string text;
    for (std::size_t i = 0; i < cycles.size();) {
        const Z80Cycle& cycle = cycles[i];
        const bool counted = cycle.kind == Z80Cycle::internal || cycle.kind == Z80Cycle::acknowledge;
        std::size_t run = 1;
        while (counted && i + run < cycles.size() && cycles[i + run].kind == cycle.kind
               && cycles[i + run].address == cycle.address)
            ++run;
        char address[8];
        std::snprintf(address, sizeof address, "%04X", cycle.address);
        text += (text.empty() ? "" : " ") + std::string(kinds[cycle.kind]);
        if (cycle.kind != Z80Cycle::acknowledge)
            text += ":" + std::string(address);
        if (run > 1)
            text += "x" + std::to_string(run);
        i += run;
    }
    return text;
}

// Each instruction's cycles in the Z80's order with the address on the bus, the T-states inside
// the CPU placed where it spends them: after the opcode fetch with IR on the bus unless the
// instruction keeps another address there. Code at 6000h; IR reads 1201h after one opcode fetch,
// 1202h after two (R counts them).
TEST(Contention, InstructionsRunTheZ80sCycles)
{
    constexpr std::uint16_t z_set = 0x0040;
    const struct {
        const char* what;
        std::vector<std::uint8_t> code;
        std::uint16_t bc;
        std::uint16_t af;
        const char* cycles;
    } cases[] = {
        {"JR taken: PC + d added at the displacement", {0x18, 0x05}, 1, 0, "f:6000 r:6001 i:6001x5"},
        {"JR NZ not taken", {0x20, 0x05}, 1, z_set, "f:6000 r:6001"},
        {"JR Z taken", {0x28, 0x05}, 1, z_set, "f:6000 r:6001 i:6001x5"},
        {"DJNZ taken: B decremented with IR on the bus", {0x10, 0x05}, 0x0200, 0, "f:6000 i:1201 r:6001 i:6001x5"},
        {"DJNZ falling through", {0x10, 0x05}, 0x0100, 0, "f:6000 i:1201 r:6001"},
        {"CALL", {0xCD, 0x00, 0x80}, 1, 0, "f:6000 r:6001 r:6002 i:6002 w:8FFF w:8FFE"},
        {"CALL NZ taken", {0xC4, 0x00, 0x80}, 1, 0, "f:6000 r:6001 r:6002 i:6002 w:8FFF w:8FFE"},
        {"CALL Z not taken", {0xCC, 0x00, 0x80}, 1, 0, "f:6000 r:6001 r:6002"},
        {"RET NZ taken", {0xC0}, 1, 0, "f:6000 i:1201 r:9000 r:9001"},
        {"RET Z not taken", {0xC8}, 1, 0, "f:6000 i:1201"},
        {"PUSH BC", {0xC5}, 1, 0, "f:6000 i:1201 w:8FFF w:8FFE"},
        {"INC BC", {0x03}, 1, 0, "f:6000 i:1201x2"},
        {"ADD HL,BC", {0x09}, 1, 0, "f:6000 i:1201x7"},
        {"LD A,(HL)", {0x7E}, 1, 0, "f:6000 r:7100"},
        {"INC (HL)", {0x34}, 1, 0, "f:6000 r:7100 i:7100 w:7100"},
        {"DEC (HL)", {0x35}, 1, 0, "f:6000 r:7100 i:7100 w:7100"},
        {"LD (HL),n", {0x36, 0x55}, 1, 0, "f:6000 r:6001 w:7100"},
        {"EX (SP),HL: SP + 1 written first", {0xE3}, 1, 0,
         "f:6000 r:9000 r:9001 i:9001 w:9001 w:9000 i:9000x2"},
        {"EX (SP),IX", {0xDD, 0xE3}, 1, 0, "f:6000 f:6001 r:9000 r:9001 i:9001 w:9001 w:9000 i:9000x2"},
        {"LD A,(IX+5): IX + d added at the displacement", {0xDD, 0x7E, 0x05}, 1, 0,
         "f:6000 f:6001 r:6002 i:6002x5 r:9005"},
        {"LD A,(IY-2)", {0xFD, 0x7E, 0xFE}, 1, 0, "f:6000 f:6001 r:6002 i:6002x5 r:8FFE"},
        {"LD (IX+5),A", {0xDD, 0x77, 0x05}, 1, 0, "f:6000 f:6001 r:6002 i:6002x5 w:9005"},
        {"ADD A,(IY+5)", {0xFD, 0x86, 0x05}, 1, 0, "f:6000 f:6001 r:6002 i:6002x5 r:9005"},
        {"INC (IX+5)", {0xDD, 0x34, 0x05}, 1, 0, "f:6000 f:6001 r:6002 i:6002x5 r:9005 i:9005 w:9005"},
        {"LD (IX+5),n: IX + d added while n is read", {0xDD, 0x36, 0x05, 0x55}, 1, 0,
         "f:6000 f:6001 r:6002 r:6003 i:6003x2 w:9005"},
        {"LD IX,nn: no displacement", {0xDD, 0x21, 0x34, 0x12}, 1, 0, "f:6000 f:6001 r:6002 r:6003"},
        {"JP (IX)", {0xDD, 0xE9}, 1, 0, "f:6000 f:6001"},
        {"ADD IX,BC", {0xDD, 0x09}, 1, 0, "f:6000 f:6001 i:1202x7"},
        {"BIT 0,(HL)", {0xCB, 0x46}, 1, 0, "f:6000 f:6001 r:7100 i:7100"},
        {"SET 0,(HL)", {0xCB, 0xC6}, 1, 0, "f:6000 f:6001 r:7100 i:7100 w:7100"},
        {"RLC (HL)", {0xCB, 0x06}, 1, 0, "f:6000 f:6001 r:7100 i:7100 w:7100"},
        {"RLC B", {0xCB, 0x00}, 1, 0, "f:6000 f:6001"},
        {"BIT 0,(IX+5): the opcode read, then IX + d added", {0xDD, 0xCB, 0x05, 0x46}, 1, 0,
         "f:6000 f:6001 r:6002 r:6003 i:6003x2 r:9005 i:9005"},
        {"SET 0,(IY+5)", {0xFD, 0xCB, 0x05, 0xC6}, 1, 0, "f:6000 f:6001 r:6002 r:6003 i:6003x2 r:9005 i:9005 w:9005"},
        {"LDI", {0xED, 0xA0}, 2, 0, "f:6000 f:6001 r:7100 w:7200 i:7200x2"},
        {"LDIR going round", {0xED, 0xB0}, 2, 0, "f:6000 f:6001 r:7100 w:7200 i:7200x7"},
        {"LDIR's last byte", {0xED, 0xB0}, 1, 0, "f:6000 f:6001 r:7100 w:7200 i:7200x2"},
        {"LDD", {0xED, 0xA8}, 2, 0, "f:6000 f:6001 r:7100 w:7200 i:7200x2"},
        {"LDDR going round", {0xED, 0xB8}, 2, 0, "f:6000 f:6001 r:7100 w:7200 i:7200x7"},
        {"CPI", {0xED, 0xA1}, 2, 0x0100, "f:6000 f:6001 r:7100 i:7100x5"},
        {"CPIR going round", {0xED, 0xB1}, 2, 0x0100, "f:6000 f:6001 r:7100 i:7100x10"},
        {"INI: the port BC before B is decremented", {0xED, 0xA2}, 0x01FE, 0,
         "f:6000 f:6001 i:1202 in:01FE w:7100"},
        {"INIR going round", {0xED, 0xB2}, 0x02FE, 0, "f:6000 f:6001 i:1202 in:02FE w:7100 i:7100x5"},
        {"OUTI: the port BC after", {0xED, 0xA3}, 0x01FE, 0, "f:6000 f:6001 i:1202 r:7100 out:00FE"},
        {"OTIR going round", {0xED, 0xB3}, 0x02FE, 0, "f:6000 f:6001 i:1202 r:7100 out:01FE i:01FEx5"},
        {"RRD", {0xED, 0x67}, 1, 0, "f:6000 f:6001 r:7100 i:7100x4 w:7100"},
        {"LD A,I", {0xED, 0x57}, 1, 0, "f:6000 f:6001 i:1202"},
        {"SBC HL,BC", {0xED, 0x42}, 1, 0, "f:6000 f:6001 i:1202x7"},
        {"IN A,(C)", {0xED, 0x78}, 0x7FFE, 0, "f:6000 f:6001 in:7FFE"},
        {"IN A,(n): A the high byte", {0xDB, 0xFE}, 1, 0x4000, "f:6000 r:6001 in:40FE"},
        {"OUT (n),A", {0xD3, 0xFE}, 1, 0x0700, "f:6000 r:6001 out:07FE"},
        {"LD (nn),HL", {0x22, 0x00, 0x80}, 1, 0, "f:6000 r:6001 r:6002 w:8000 w:8001"},
    };
    for (const auto& c : cases) {
        Z80Machine machine;
        prepare(machine, 0x6000, c.code, {.bc = c.bc, .af = c.af});
        machine.run_instruction(0x6000);
        EXPECT_EQ(cycles_text(machine.last_instruction_cycles()), c.cycles) << c.what;
    }
}

// An interrupt in mode 1: its acknowledge, 7 T-states that request no memory, then PC pushed.
TEST(Contention, InterruptAcknowledgesThenPushes)
{
    Z80Machine machine;
    prepare(machine, 0x8000, std::vector<std::uint8_t>{0xFB, 0x76}, {});  // EI, HALT
    machine.set_frame_t_state(69888 - 44);
    machine.run_frames(1);
    EXPECT_EQ(cycles_text(machine.last_instruction_cycles()), "ax7 w:8FFF w:8FFE");
    EXPECT_EQ(machine.frame_t_state(), 13u) << "EI and ten HALTs of 4 T-states to the frame's end, then 13";
}

// T-states of instructions on the contended machine, worked out by hand from the wait states by
// T-state of the frame. o is a T-state's offset from 14,335 in the screen's first line, where the
// wait is 6, 5, 4, 3, 2, 1, 0, 0 by o mod 8; "at t: w" is a contended cycle starting at t waiting w.
TEST(Contention, InstructionsTakeTheirWaitStates)
{
    const std::vector<std::uint8_t> ld_hl_a = {0x77};
    const std::vector<std::uint8_t> neg = {0xED, 0x44};
    const struct {
        const char* what;
        std::uint16_t pc;
        std::vector<std::uint8_t> code;
        Start registers;
        std::uint32_t start;
        int t_states;
    } cases[] = {
        // LD (HL),A at 8000h, HL = 4000h: the fetch (4, uncontended), then the write.
        // Write at 14,335 (o 0): 6. 4 + 6 + 3.
        {"write at 14,335", 0x8000, ld_hl_a, {.hl = 0x4000}, 14331, 13},
        // Write at 14,336 (o 1): 5. 4 + 5 + 3.
        {"write at 14,336", 0x8000, ld_hl_a, {.hl = 0x4000}, 14332, 12},
        // Write at 14,463 (o 128, past the line's 128 screen T-states): 0.
        {"write at 14,463", 0x8000, ld_hl_a, {.hl = 0x4000}, 14459, 7},
        // Write at 14,343 (o 8, the next eight): 6.
        {"write at 14,343", 0x8000, ld_hl_a, {.hl = 0x4000}, 14339, 13},
        // Write at 10,004, in the border above the screen: 0.
        {"write in the border", 0x8000, ld_hl_a, {.hl = 0x4000}, 10000, 7},
        // Write at 8000h, uncontended memory, at 14,335.
        {"write at 8000h", 0x8000, ld_hl_a, {.hl = 0x8000}, 14331, 7},

        // JR +5 at 6000h from 14,335: fetch at 14,335: 6, to 14,345; the displacement at 14,345
        // (o 10): 4, to 14,352; five T-states at 6001h adding PC + d: at 14,352 (o 17): 5, to
        // 14,358; at 14,358 (o 23): 0, to 14,359; at 14,359 (o 24): 6, to 14,366; at 14,366 (o 31):
        // 0, to 14,367; at 14,367 (o 32): 6, to 14,374. 14,374 − 14,335.
        {"JR taken in contended memory", 0x6000, {0x18, 0x05}, {}, 14335, 39},
        // JR Z not taken: the fetch and the displacement only, to 14,352.
        {"JR not taken", 0x6000, {0x28, 0x05}, {}, 14335, 17},
        // DJNZ taken: the fetch to 14,345; a T-state with IR (1201h) on the bus, uncontended, to
        // 14,346; the displacement at 14,346 (o 11): 3, to 14,352; then as JR's five, to 14,374.
        {"DJNZ taken", 0x6000, {0x10, 0x05}, {.bc = 0x0200}, 14335, 39},

        // LDIR at 8000h from 14,327, HL = 6000h, DE = 7200h, BC = 2, so that it goes round: the
        // two fetches, uncontended, to 14,335; read at 14,335: 6, to 14,344; write at 14,344
        // (o 9): 5, to 14,352; seven T-states at DE: at 14,352 (o 17): 5, to 14,358; (o 23) 0, to
        // 14,359; (o 24) 6, to 14,366; (o 31) 0, to 14,367; (o 32) 6, to 14,374; (o 39) 0, to
        // 14,375; (o 40) 6, to 14,382. 14,382 − 14,327.
        {"LDIR going round", 0x8000, {0xED, 0xB0}, {.bc = 2, .hl = 0x6000}, 14327, 55},
        // The last byte (BC = 1): two T-states at DE, to 14,359.
        {"LDIR's last byte", 0x8000, {0xED, 0xB0}, {.bc = 1, .hl = 0x6000}, 14327, 32},
        // Going round with its code at 6000h, HL = 7100h, from 14,335: EDh at 14,335: 6, to 14,345; B0h
        // (o 10) 4, to 14,353; read at 7100h (o 18) 4, to 14,360; write at 7200h (o 25) 5, to
        // 14,368; seven T-states at DE: (o 33) 5, to 14,374; (o 39) 0, to 14,375; (o 40) 6, to
        // 14,382; (o 47) 0, to 14,383; (o 48) 6, to 14,390; (o 55) 0, to 14,391; (o 56) 6, to
        // 14,398.
        {"LDIR going round, its code contended too", 0x6000, {0xED, 0xB0}, {.bc = 2}, 14335, 63},

        // IN A,(0FEh) at 8000h from 14,328: the fetch and the port's low byte, uncontended, to
        // 14,335; then the I/O cycle. A = FEh, port FEFEh, even, high byte uncontended: one
        // T-state unheld, to 14,336; held at 14,336 (o 1): 5, to 14,341; three more, to 14,344.
        {"IN from FEFEh", 0x8000, {0xDB, 0xFE}, {.af = 0xFE00}, 14328, 16},
        // A = 40h, port 40FEh, even, high byte contended: held at 14,335: 6, one T-state, to
        // 14,342; held at 14,342 (o 7): 0; three more, to 14,345.
        {"IN from 40FEh", 0x8000, {0xDB, 0xFE}, {.af = 0x4000}, 14328, 17},
        // IN A,(0FFh), A = 40h, port 40FFh, odd, high byte contended: each of the four T-states
        // held: at 14,335: 6, to 14,342; (o 7) 0, to 14,343; (o 8) 6, to 14,350; (o 15) 0, to 14,351.
        {"IN from 40FFh", 0x8000, {0xDB, 0xFF}, {.af = 0x4000}, 14328, 23},
        // Port FFFFh, odd, high byte uncontended: never held.
        {"IN from FFFFh", 0x8000, {0xDB, 0xFF}, {.af = 0xFF00}, 14328, 11},
        // Port FEFEh in the border.
        {"IN from FEFEh in the border", 0x8000, {0xDB, 0xFE}, {.af = 0xFE00}, 1000, 11},

        // NEG (EDh 44h) at 6000h from 14,335: the prefix fetched at 14,335: 6, to 14,345; the
        // opcode fetched at 6001h at 14,345 (o 10): 4, to 14,353.
        {"prefixed opcode in contended memory", 0x6000, neg, {}, 14335, 18},
        // At 7FFFh: the prefix held as at 6000h, to 14,345; the opcode at 8000h, not: 14,349.
        {"prefix contended, opcode not", 0x7FFF, neg, {}, 14335, 14},
        // At 3FFFh: the prefix from the ROM, to 14,339; the opcode at 4000h at 14,339 (o 4): 2,
        // to 14,345.
        {"opcode contended, prefix not", 0x3FFF, neg, {}, 14335, 10},

        // LD A,(IX+5) at 6000h from 14,335, IX = 9000h: DDh fetched to 14,345; 7Eh at 14,345
        // (o 10): 4, to 14,353; d at 14,353 (o 18): 4, to 14,360; five T-states at 6002h adding
        // IX + d: (o 25) 5, to 14,366; (o 31) 0, to 14,367; (o 32) 6, to 14,374; (o 39) 0, to
        // 14,375; (o 40) 6, to 14,382; the read at 9005h, uncontended, to 14,385.
        {"(IX+d) operand in contended memory", 0x6000, {0xDD, 0x7E, 0x05}, {}, 14335, 50},
        // The same at 8000h from 14,319, IX = 6000h: only the read at 6005h is held, at 14,335
        // (4 + 4 + 3 + 5 T-states on): 6, then 3.
        {"(IX+d) in contended memory", 0x8000, {0xDD, 0x7E, 0x05}, {.ix = 0x6000}, 14319, 25},
        // SET 0,(IX+2) at 6000h from 14,335, IX = 9000h: DDh to 14,345; CBh (o 10) 4, to 14,353; d
        // (o 18) 4, to 14,360; the opcode (o 25) 5, to 14,368; two T-states at 6003h: (o 33) 5, to
        // 14,374; (o 39) 0, to 14,375; then at 9002h, uncontended, read, one T-state and write, to
        // 14,382.
        {"DDh CBh in contended memory", 0x6000, {0xDD, 0xCB, 0x02, 0xC6}, {}, 14335, 47},

        // CALL 9000h at 6000h from 14,335, the stack at 9000h: fetch to 14,345; the address's low
        // byte (o 10) 4, to 14,352; its high byte (o 17) 5, to 14,360; a T-state at 6002h (o 25):
        // 5, to 14,366; the pushes at 8FFFh and 8FFEh, uncontended, to 14,372.
        {"CALL", 0x6000, {0xCD, 0x00, 0x90}, {}, 14335, 37},
        // INC (HL) at 8000h from 14,331, HL = 6000h: the fetch to 14,335; read (o 0) 6, to 14,344;
        // a T-state at HL (o 9): 5, to 14,350; write (o 15): 0, to 14,353.
        {"INC (HL)", 0x8000, {0x34}, {.hl = 0x6000}, 14331, 22},
        // EX (SP),HL at 8000h from 14,331, SP = 6000h: the fetch to 14,335; read SP (o 0) 6, to
        // 14,344; read SP + 1 (o 9) 5, to 14,352; a T-state at SP + 1 (o 17): 5, to 14,358; write
        // SP + 1 (o 23): 0, to 14,361; write SP (o 26): 4, to 14,368; two T-states at SP: (o 33) 5,
        // to 14,374; (o 39) 0, to 14,375.
        {"EX (SP),HL", 0x8000, {0xE3}, {.sp = 0x6000}, 14331, 44},
        // BIT 0,(HL) at 8000h from 14,327, HL = 6000h: two fetches to 14,335; read (o 0) 6, to
        // 14,344; a T-state at HL (o 9): 5, to 14,350.
        {"BIT n,(HL)", 0x8000, {0xCB, 0x46}, {.hl = 0x6000}, 14327, 23},

        // INC BC at 8000h from 14,331 with I = 40h: two T-states with IR (4001h) on the bus: at
        // 14,335: 6, to 14,342; (o 7): 0, to 14,343.
        {"I of 40h: IR contended", 0x8000, {0x03}, {.i = 0x40}, 14331, 12},
        {"I of 3Fh: IR not", 0x8000, {0x03}, {.i = 0x3F}, 14331, 6},
    };
    for (const auto& c : cases) {
        Z80Machine machine;
        prepare(machine, c.pc, c.code, c.registers);
        machine.set_frame_t_state(c.start);
        EXPECT_EQ(machine.run_instruction(c.pc), c.t_states) << c.what;
    }
}

// The 128K's TV frame: lines of 228 T-states, the ULA holding cycles from T-state 14,361 by the
// same 6, 5, 4, 3, 2, 1, 0, 0 over the first 128 of each of the screen's 192 lines; 70,908 a frame.
TEST(Contention128K, WaitsByTheTStateOfTheFrame)
{
    const WaitAt cases[] = {
        {0, 0},
        {14360, 0},                    // the border above the screen
        {14361, 6},                    // the screen's first T-state
        {14362, 5}, {14363, 4}, {14364, 3}, {14365, 2}, {14366, 1}, {14367, 0}, {14368, 0},
        {14369, 6},                    // the next eight
        {14361 + 125, 1},
        {14361 + 127, 0},
        {14489, 0},                    // 14,361 + 128: the right border
        {14585, 0},                    // 14,361 + 224, where a 48K's next line would begin
        {14589, 6},                    // 14,361 + 228: the second line
        {14361 + 191 * 228, 6},        // 57,909: the last line
        {14361 + 191 * 228 + 127, 0},
        {14361 + 192 * 228, 0},        // 58,137: below the screen
        {70907, 0},
        {70908 + 14361, 6},            // the next frame
        {70908 + 14362, 5},
    };
    expect_waits(spectrum_128k, cases);
}

// LD (HL),A at 8000h (bank 2) writing at C000h at the 128K's first contended T-state, with each
// paging: the fetch from 14,357, uncontended, then the write at 14,361, held 6 in banks 1, 3, 5 and
// 7: 4 + 6 + 3; in the others 4 + 3. The shown screen and the ROM change nothing; bank 5 is as
// contended at C000h as at 4000h, bank 2 nowhere.
TEST(Contention128K, BanksAreContendedWhereverTheyArePaged)
{
    const std::vector<std::uint8_t> ld_hl_a = {0x77};
    const struct {
        std::uint8_t paging;
        std::uint16_t hl;
        int bank;  // the bank written
        int t_states;
    } cases[] = {
        {0x00, 0xC000, 0, 7},  {0x01, 0xC000, 1, 13}, {0x02, 0xC000, 2, 7},  {0x03, 0xC000, 3, 13},
        {0x04, 0xC000, 4, 7},  {0x05, 0xC000, 5, 13}, {0x06, 0xC000, 6, 7},  {0x07, 0xC000, 7, 13},
        {0x08, 0xC000, 0, 7},  {0x0F, 0xC000, 7, 13}, {0x10, 0xC000, 0, 7},  {0x13, 0xC000, 3, 13},
        {0x00, 0x4000, 5, 13}, {0x07, 0x4000, 5, 13}, {0x00, 0x8100, 2, 7},  {0x01, 0x8100, 2, 7},
    };
    for (const auto& c : cases) {
        Spectrum128 machine;
        machine.set_paging(c.paging);
        prepare(machine, 0x8000, ld_hl_a, {.af = 0xA500, .hl = c.hl});
        machine.set_frame_t_state(14357);
        EXPECT_EQ(machine.run_instruction(0x8000), c.t_states) << "paging " << int(c.paging) << ", HL " << c.hl;
        EXPECT_EQ(machine.banks[std::size_t(c.bank)][c.hl % 16384], 0xA5) << "paging " << int(c.paging);
    }
}

// T-states of instructions on the contended 128K, worked out by hand as for the 48K; o is a
// T-state's offset from 14,361, where the wait is 6, 5, 4, 3, 2, 1, 0, 0 by o mod 8.
TEST(Contention128K, InstructionsTakeTheirWaitStates)
{
    const std::vector<std::uint8_t> ld_hl_a = {0x77};
    const std::vector<std::uint8_t> out_c_a = {0xED, 0x79};
    const std::vector<std::uint8_t> jr = {0x18, 0x05};
    const std::vector<std::uint8_t> in_a_n = {0xDB, 0xFE};
    const struct {
        const char* what;
        std::uint16_t pc;
        std::vector<std::uint8_t> code;
        Start registers;
        std::uint8_t paging;
        std::uint32_t start;
        int t_states;
        std::uint8_t paging_after;
    } cases[] = {
        // LD (HL),A at 8000h, HL = C000h: the fetch to 14,361; the write at 14,361 (o 0): 6 in bank
        // 7, 0 in bank 0.
        {"write into bank 7 at C000h", 0x8000, ld_hl_a, {.hl = 0xC000}, 0x07, 14357, 13, 0x07},
        {"write into bank 0 at C000h", 0x8000, ld_hl_a, {.hl = 0xC000}, 0x00, 14357, 7, 0x00},

        // OUT (C),A at 8000h, BC = 7FFDh, A = 7: the two fetches, uncontended, from 14,353 to
        // 14,361; then the I/O cycle to port 7FFDh, odd with a high byte of 7Fh, held at each of its
        // four T-states: (o 0) 6, to 14,368; (o 7) 0, to 14,369; (o 8) 6, to 14,376; (o 15) 0, to
        // 14,377. 14,377 − 14,353. Bank 7 is at C000h after it.
        {"OUT to 7FFDh", 0x8000, out_c_a, {.bc = 0x7FFD, .af = 0x0700}, 0x00, 14353, 24, 0x07},
        // The same at C000h in bank 1, A = 0, paging bank 0 in: its fetches from bank 1, still
        // contended: EDh at 14,361 (o 0): 6, to 14,371; 79h (o 10): 4, to 14,379; the I/O cycle:
        // (o 18) 4, to 14,384; (o 23) 0, to 14,385; (o 24) 6, to 14,392; (o 31) 0, to 14,393.
        {"OUT from bank 1, paging it out", 0xC000, out_c_a, {.bc = 0x7FFD, .af = 0x0000}, 0x01, 14361, 32, 0x00},
        // At C000h in bank 0, A = 1, paging bank 1 in through port 3FFDh (decoded as 7FFDh, its high
        // byte uncontended): the fetches from bank 0, uncontended, to 14,369; the I/O cycle,
        // odd, never held, to 14,373.
        {"OUT from bank 0, paging bank 1 in", 0xC000, out_c_a, {.bc = 0x3FFD, .af = 0x0100}, 0x00, 14361, 12, 0x01},
        // Locked (bit 5), the port keeps its value; the cycle is held all the same.
        {"OUT to 7FFDh, locked", 0x8000, out_c_a, {.bc = 0x7FFD, .af = 0x0700}, 0x20, 14353, 24, 0x20},

        // JR +5 at C000h in bank 1 from 14,361: the fetch (o 0) 6, to 14,371; the displacement
        // (o 10) 4, to 14,378; five T-states at C001h adding PC + d: (o 17) 5, to 14,384; (o 23) 0,
        // to 14,385; (o 24) 6, to 14,392; (o 31) 0, to 14,393; (o 32) 6, to 14,400.
        {"JR taken in bank 1 at C000h", 0xC000, jr, {}, 0x01, 14361, 39, 0x01},
        {"JR taken in bank 0 at C000h", 0xC000, jr, {}, 0x00, 14361, 12, 0x00},

        // IN A,(0FEh), A = C0h, port C0FEh at 8000h: the fetch and n, uncontended, from 14,354 to
        // 14,361. Even, its high byte contended with bank 1 at C000h: held at 14,361: 6, one T-state,
        // to 14,368; (o 7) 0; three more, to 14,371. With bank 0: one T-state unheld, to 14,362;
        // (o 1) 5, to 14,367; three more, to 14,370.
        {"IN from C0FEh, bank 1 at C000h", 0x8000, in_a_n, {.af = 0xC000}, 0x01, 14354, 17, 0x01},
        {"IN from C0FEh, bank 0 at C000h", 0x8000, in_a_n, {.af = 0xC000}, 0x00, 14354, 16, 0x00},
    };
    for (const auto& c : cases) {
        Spectrum128 machine;
        machine.set_paging(c.paging);
        prepare(machine, c.pc, c.code, c.registers);
        machine.set_frame_t_state(c.start);
        EXPECT_EQ(machine.run_instruction(c.pc), c.t_states) << c.what;
        EXPECT_EQ(machine.paging(), c.paging_after) << c.what;
    }
}

}  // namespace
}  // namespace korvel::fixture
