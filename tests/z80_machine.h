#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "tests/contention.h"
#include "tests/z80_cycles.h"

struct _z80_cpu_context;

namespace korvel::fixture {

// A 48K Spectrum's Z80 on z80ex, without sound or tape: 64 KiB of memory of which the 16 KiB below
// 16384 are ROM (the CPU's writes there are lost; load() and rom() fill it), the keyboard on port
// 0FEh, the border the last value written there. Every other port read answers 0FFh. The screen
// memory is the 6,912 bytes from 16384. Its clock runs in the 48K's TV frame, the maskable
// interrupt raised at each frame's start; the ULA's contention is off unless switched on.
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

    // Runs on from where the CPU is to the start of the frames-th TV frame on. A HALT does not stop
    // it: the CPU waits there as the machine's would.
    void run_frames(int frames);
    // Runs the instruction at pc, its prefixes with it, and answers its T-states.
    int run_instruction(std::uint16_t pc);

    // The T-state of the TV frame the clock stands at, 0 to 69,887: the maskable interrupt is raised
    // at 0 and taken at the first instruction's end within the frame's interrupt T-states, if the
    // CPU accepts it then.
    std::uint32_t frame_t_state() const { return frame_t_; }
    // Puts the clock at T-state t of the frame, where whatever runs next starts; the interrupt is
    // next raised at the following frame's start.
    void set_frame_t_state(std::uint32_t t);

    // Switched on, every cycle with an address from 4000h to 7FFFh on the bus (opcode fetches,
    // reads, writes and the T-states an instruction spends between them) and every I/O cycle waits
    // as the ULA holds it while it fetches the screen; off, as the machine starts, each takes its
    // own T-states.
    void set_contention(bool on);
    // The wait states contention has added to cycles with an address from first to end − 1 on the
    // bus since it was switched on.
    std::uint64_t contention_waits(std::uint16_t first, std::uint32_t end) const;
    // With contention, the cycles of the last instruction run, its prefixes' with it.
    const std::vector<Z80Cycle>& last_instruction_cycles() const { return instruction_cycles_; }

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
    std::uint8_t read_port(std::uint16_t port);
    void write_port(std::uint16_t port, std::uint8_t value);
    // One z80ex step (an opcode or a prefix), then the interrupt if it is due.
    void step();
    void take_interrupt();
    // The T-states of the step z80ex counted as `t_states`, contended from the bus cycles it made.
    int contended_t_states(std::uint8_t prefix, int t_states);
    void advance(int t_states);

    _z80_cpu_context* cpu_;
    TvFrame frame_ = spectrum_48k;  // a 128K: its own frame, and its paging in Contention::contended
    std::uint64_t t_states_ = 0;
    std::uint32_t frame_t_ = 0;
    std::uint64_t frames_begun_ = 0;
    bool interrupt_raised_ = false;
    std::optional<Contention> contention_;
    std::vector<Z80Cycle> bus_;  // the bus cycles of the step running
    std::vector<Z80Cycle> instruction_cycles_;
    std::array<std::uint8_t, 8> half_rows_down_{};  // per half-row, the bits of the keys held down
    int border_ = 0;
    std::uint64_t rom_fetches_ = 0;
};

}  // namespace korvel::fixture
