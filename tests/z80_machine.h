#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

struct _z80_cpu_context;

namespace korvel::fixture {

// A Z80 on z80ex with 64 KiB of RAM and nothing else: no ROM, no contention, no interrupts, every
// port read answering 0xFF. Enough to run Spectrum drawing code and look at the screen memory
// it leaves at 16384.
class Z80Machine {
public:
    Z80Machine();
    ~Z80Machine();
    Z80Machine(const Z80Machine&) = delete;
    Z80Machine& operator=(const Z80Machine&) = delete;

    std::array<std::uint8_t, 65536> memory{};

    void load(std::uint16_t address, std::span<const std::uint8_t> bytes);

    // The screen's bitmap all 0, its attributes all 56, as a game's cleared screen.
    void clear_screen();
    // The 6,912 bytes from 16384.
    std::span<const std::uint8_t, 6912> screen() const;

    struct Registers {
        std::uint16_t af = 0;
        std::uint16_t bc = 0;
        std::uint16_t de = 0;
        std::uint16_t hl = 0;
    };

    // Runs from pc until the CPU halts or the T-states are spent; true when it halted.
    bool run(std::uint16_t pc, std::uint64_t t_state_budget);

    // Calls the routine at address with the registers and the stack below stack_top, as CALL
    // would, and answers whether it returned within the T-states. The return address holds a HALT:
    // the byte at return_address is overwritten.
    bool call(std::uint16_t address, const Registers& registers, std::uint64_t t_state_budget,
              std::uint16_t stack_top = 0xFF00, std::uint16_t return_address = 0xFF00);

    Registers registers() const;
    std::uint16_t sp() const;
    std::uint64_t t_states() const { return t_states_; }

private:
    _z80_cpu_context* cpu_;
    std::uint64_t t_states_ = 0;
};

}  // namespace korvel::fixture
