#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace korvel::fixture {

// What the Z80 does on its buses, cycle by cycle: a memory or I/O cycle, or one T-state spent
// inside the CPU with an address still on the bus (the ULA of a Spectrum sees that address and
// may stop the clock for it as for a memory cycle).
struct Z80Cycle {
    enum Kind : std::uint8_t {
        fetch,        // an opcode fetch (M1), 4 T-states
        read,         // 3
        write,        // 3
        input,        // an I/O cycle, 4
        output,       // 4
        internal,     // 1, the address on the bus
        acknowledge,  // 1 of an interrupt's acknowledge, which no memory request follows
    };
    Kind kind;
    std::uint16_t address;
    std::uint8_t value = 0;  // the byte read or written

    int t_states() const;
    bool operator==(const Z80Cycle&) const = default;
};

// The cycles of one z80ex step (an opcode with the prefix before it, or a prefix alone, or an
// interrupt) in the order the Z80 runs them: the bus cycles z80ex called back for, and between
// them the T-states z80ex counts without a callback, each with the address the Z80 holds on the
// bus then. `prefix` is the prefix the step's opcode follows (0, CBh, EDh, DDh or FDh), `t_states`
// what z80ex counted for the step, `ir` the I and R registers (the refresh address, on the bus in
// the T-states after an opcode fetch that no other address takes).
std::vector<Z80Cycle> step_cycles(std::span<const Z80Cycle> bus, std::uint8_t prefix, int t_states,
                                  std::uint16_t ir);

}  // namespace korvel::fixture
