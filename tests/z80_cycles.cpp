#include "tests/z80_cycles.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace korvel::fixture {

namespace {

// T-states the Z80 spends after bus cycle `after` of the step with `address` on the bus.
struct Pause {
    std::size_t after;
    int t_states;
    std::uint16_t address;
};

// The opcodes that address memory at HL, which after DDh or FDh address it at IX + d or IY + d
// with the displacement read after the opcode: LD r,(HL), LD (HL),r, the arithmetic on (HL), INC
// and DEC (HL), LD (HL),n.
bool addresses_hl(std::uint8_t opcode)
{
    if (opcode == 0x76)  // HALT
        return false;
    return (opcode & 0xC7) == 0x46 || (opcode & 0xF8) == 0x70 || (opcode & 0xC7) == 0x86 || opcode == 0x34
        || opcode == 0x35 || opcode == 0x36;
}

// The pauses of an unprefixed opcode, or of one after DDh or FDh (`indexed`), taken where the Z80
// keeps an address other than IR on the bus. The branches are told from z80ex's T-states: a taken
// JR 12, DJNZ 13, CALL 17. `bus` may be reordered into the Z80's order.
std::vector<Pause> main_pauses(std::vector<Z80Cycle>& bus, bool indexed, int t_states)
{
    const std::uint8_t opcode = bus[0].value;
    const bool relative_jump = opcode == 0x18 || (opcode & 0xE7) == 0x20;
    if ((relative_jump && t_states == 12) || (opcode == 0x10 && t_states == 13))
        return {{1, 5, bus[1].address}};  // PC + 1, the displacement's address, while PC + d is added
    if ((opcode == 0xCD || (opcode & 0xC7) == 0xC4) && t_states == 17)
        return {{2, 1, bus[2].address}};  // the address's high byte's address, before the push
    if (opcode == 0xE3) {
        // EX (SP),HL: the Z80 writes SP + 1 first; z80ex writes SP first.
        if (bus[3].address == bus[1].address)
            std::swap(bus[3], bus[4]);
        return {{2, 1, bus[2].address}, {4, 2, bus[4].address}};
    }
    if (indexed && addresses_hl(opcode)) {
        if (opcode == 0x36)  // LD (IX+d),n: IX + d is added while n is read
            return {{2, 2, bus[2].address}};
        std::vector<Pause> pauses = {{1, 5, bus[1].address}};  // IX + d, at the displacement
        if (opcode == 0x34 || opcode == 0x35)
            pauses.push_back({2, 1, bus[2].address});
        return pauses;
    }
    if (opcode == 0x34 || opcode == 0x35)
        return {{1, 1, bus[1].address}};  // INC (HL), DEC (HL), between the read and the write
    return {};
}

// The pauses of an opcode after EDh. A repeating block instruction (LDIR and the others going round
// again) takes 5 T-states more, told from z80ex's 17 rather than 12 for the step.
std::vector<Pause> ed_pauses(const std::vector<Z80Cycle>& bus, int t_states)
{
    const std::uint8_t opcode = bus[0].value;
    const int repeat = t_states > 12 ? 5 : 0;
    if ((opcode & 0xE4) == 0xA0) {
        switch (opcode & 3) {
        case 0:  // LDI, LDD, LDIR, LDDR: at DE after the write
            return {{2, 2 + repeat, bus[2].address}};
        case 1:  // CPI, CPD, CPIR, CPDR: at HL after the read
            return {{1, 5 + repeat, bus[1].address}};
        default:  // INI … and OUTI …: after the last cycle, at HL or the port
            if (repeat)
                return {{2, repeat, bus[2].address}};
            return {};
        }
    }
    if (opcode == 0x67 || opcode == 0x6F)  // RRD, RLD: at HL between the read and the write
        return {{1, 4, bus[1].address}};
    return {};
}

// The pauses of an opcode after DDh CBh or FDh CBh, whose step fetches CBh, then reads the
// displacement and the opcode: IX + d is added while the opcode is read, and a bit is tested or
// changed after the read at IX + d.
std::vector<Pause> indexed_bit_pauses(const std::vector<Z80Cycle>& bus)
{
    return {{2, 2, bus[2].address}, {3, 1, bus[3].address}};
}

}  // namespace

int Z80Cycle::t_states() const
{
    switch (kind) {
    case fetch:
    case input:
    case output:
        return 4;
    case read:
    case write:
        return 3;
    case internal:
    case acknowledge:
        return 1;
    }
    return 0;
}

std::vector<Z80Cycle> step_cycles(std::span<const Z80Cycle> bus_cycles, std::uint8_t prefix, int t_states,
                                  std::uint16_t ir)
{
    std::vector<Z80Cycle> bus(bus_cycles.begin(), bus_cycles.end());
    int bus_t_states = 0;
    for (const Z80Cycle& cycle : bus)
        bus_t_states += cycle.t_states();
    std::vector<Z80Cycle> cycles;
    if (bus.empty() || bus[0].kind != Z80Cycle::fetch) {
        // An interrupt: its acknowledge, then the pushes (and in mode 2 the vector's reads).
        cycles.assign(std::size_t(t_states - bus_t_states), {Z80Cycle::acknowledge, ir});
        cycles.insert(cycles.end(), bus.begin(), bus.end());
        return cycles;
    }

    std::vector<Pause> pauses;
    const bool indexed = prefix == 0xDD || prefix == 0xFD;
    if (prefix == 0xCB) {
        if ((bus[0].value & 7) == 6)  // the operation on (HL), between the read and any write
            pauses = {{1, 1, bus[1].address}};
    } else if (prefix == 0xED)
        pauses = ed_pauses(bus, t_states);
    else if (indexed && bus[0].value == 0xCB)
        pauses = indexed_bit_pauses(bus);
    else
        pauses = main_pauses(bus, indexed, t_states);

    // Whatever z80ex counts beyond the bus cycles and those pauses the Z80 spends right after the
    // opcode fetch, with IR on the bus: INC rr, ADD HL,rr, PUSH, RET cc, DJNZ, LD A,I, INI and the
    // like.
    int paused = 0;
    for (const Pause& pause : pauses)
        paused += pause.t_states;
    const int refresh = t_states - bus_t_states - paused;
    if (refresh < 0 || std::ranges::any_of(pauses, [&](const Pause& p) { return p.after >= bus.size(); }))
        throw std::logic_error("the cycles of opcode " + std::to_string(bus[0].value) + " after prefix "
                               + std::to_string(prefix) + " do not add up to z80ex's "
                               + std::to_string(t_states) + " T-states");
    for (std::size_t i = 0; i < bus.size(); ++i) {
        cycles.push_back(bus[i]);
        if (i == 0)
            cycles.insert(cycles.end(), std::size_t(refresh), {Z80Cycle::internal, ir});
        for (const Pause& pause : pauses)
            if (pause.after == i)
                cycles.insert(cycles.end(), std::size_t(pause.t_states), {Z80Cycle::internal, pause.address});
    }
    return cycles;
}

}  // namespace korvel::fixture
