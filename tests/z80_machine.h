#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>

struct _z80_cpu_context;

namespace korvel::fixture {

// A 48K Spectrum's Z80 on z80ex, without contention, sound or tape: 64 KiB of memory of which the
// 16 KiB below 16384 are ROM (the CPU's writes there are lost; load() and rom() fill it), the
// keyboard on port 0FEh, the border the last value written there. Every other port read answers
// 0FFh. The screen memory is the 6,912 bytes from 16384.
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

    // Every register of the CPU, as a snapshot keeps them.
    struct Cpu {
        Registers main;
        Registers alternate;
        std::uint16_t ix = 0;
        std::uint16_t iy = 0;
        std::uint16_t sp = 0;
        std::uint16_t pc = 0;
        std::uint8_t i = 0;
        std::uint8_t r = 0;
        std::uint8_t im = 0;
        bool iff1 = false;
        bool iff2 = false;
    };
    void set_cpu(const Cpu& cpu);

    // Runs from pc until the CPU halts or the T-states are spent; true when it halted.
    bool run(std::uint16_t pc, std::uint64_t t_state_budget);

    // Runs on from where the CPU is for whole frames of a 48K Spectrum, 69,888 T-states each, the
    // maskable interrupt raised at the end of each (taken only when the CPU accepts it then). A HALT
    // does not stop it: the CPU waits there as the machine's would.
    void run_frames(int frames);

    // Calls the routine at address with the registers and the stack below stack_top, as CALL
    // would, and answers whether it returned within the T-states. The return address holds a HALT:
    // the byte at return_address is overwritten.
    bool call(std::uint16_t address, const Registers& registers, std::uint64_t t_state_budget,
              std::uint16_t stack_top = 0xFF00, std::uint16_t return_address = 0xFF00);

    Registers registers() const;
    std::uint16_t sp() const;
    bool halted() const;
    std::uint64_t t_states() const { return t_states_; }

    // A key of the keyboard: the half-row selected by address line 8 + half_row low on a read of
    // port 0FEh, and the bit 0 to 4 that the key holds low while it is down.
    struct Key {
        int half_row;
        int bit;
    };
    void press(Key key);
    void release_keys();

    // Bits 0 to 2 of the last byte written to port 0FEh.
    int border() const { return border_; }
    // How many opcodes the CPU has fetched from below 16384, from the ROM.
    std::uint64_t rom_fetches() const { return rom_fetches_; }

    // Called once, just before the CPU's next write into the screen's 6,912 bytes, then cleared.
    std::function<void()> before_screen_write;

private:
    friend struct Z80Callbacks;
    std::uint8_t read_memory(std::uint16_t address, bool opcode_fetch);
    void write_memory(std::uint16_t address, std::uint8_t value);
    std::uint8_t read_port(std::uint16_t port) const;
    void write_port(std::uint16_t port, std::uint8_t value);

    _z80_cpu_context* cpu_;
    std::uint64_t t_states_ = 0;
    std::array<std::uint8_t, 8> half_rows_down_{};  // per half-row, the bits of the keys held down
    int border_ = 0;
    std::uint64_t rom_fetches_ = 0;
};

}  // namespace korvel::fixture
