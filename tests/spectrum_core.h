#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "tests/contention.h"
#include "tests/z80_cycles.h"

struct _z80_cpu_context;

namespace korvel::fixture {

// A Spectrum's Z80 on z80ex, without sound or tape, whatever its memory: the CPU sees 16 KB at
// each quarter of the address space, as the model maps them (the CPU's writes to a ROM are lost;
// load() and poke() fill it); the keyboard on port 0FEh, the border the last value written there.
// Every other port read answers 0FFh. Its clock runs in the model's TV frame, the maskable
// interrupt raised at each frame's start; the ULA's contention is off unless switched on.
class SpectrumCore {
public:
    virtual ~SpectrumCore();
    SpectrumCore(const SpectrumCore&) = delete;
    SpectrumCore& operator=(const SpectrumCore&) = delete;

    const TvFrame& tv_frame() const { return frame_; }

    // The bytes from address on, as the CPU sees memory now.
    void load(std::uint16_t address, std::span<const std::uint8_t> bytes);
    void poke(std::uint16_t address, std::uint8_t value);
    std::uint8_t peek(std::uint16_t address) const;

    // The screen the TV shows: its bitmap all 0, its attributes all 56, as a game's cleared screen.
    void clear_screen();
    // The 6,912 bytes of the screen the TV shows.
    std::span<const std::uint8_t, 6912> screen() const;

    // Every byte of the machine's RAM, in the model's order, to compare runs by or put back.
    virtual std::vector<std::uint8_t> ram() const = 0;
    virtual void set_ram(std::span<const std::uint8_t> bytes) = 0;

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

    // The reset button: the CPU starts again from address 0 with interrupts off; the TV frame runs
    // on.
    virtual void reset();

    // Runs from pc until the CPU halts or the T-states are spent; true when it halted.
    bool run(std::uint16_t pc, std::uint64_t t_state_budget);

    // Runs on from where the CPU is to the start of the frames-th TV frame on. A HALT does not stop
    // it: the CPU waits there as the machine's would.
    void run_frames(int frames);
    // Runs the instruction at pc, its prefixes with it, and answers its T-states.
    int run_instruction(std::uint16_t pc);

    // The T-state of the TV frame the clock stands at, from 0 to the frame's length − 1: the
    // maskable interrupt is raised at 0 and taken at the first instruction's end within the frame's
    // interrupt T-states, if the CPU accepts it then.
    std::uint32_t frame_t_state() const { return frame_t_; }
    // Puts the clock at T-state t of the frame, where whatever runs next starts; the interrupt is
    // next raised at the following frame's start.
    void set_frame_t_state(std::uint32_t t);

    // Switched on, every cycle with an address of contended memory on the bus (opcode fetches,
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

    // Called once, just before the CPU's next write into the 6,912 bytes of the screen the TV
    // shows, then cleared.
    std::function<void()> before_screen_write;
    // Called at every write of the CPU with its address and the address of the instruction that
    // writes (for an interrupt's push, of the instruction it interrupted).
    std::function<void(std::uint16_t address, std::uint16_t instruction)> on_write;

protected:
    explicit SpectrumCore(const TvFrame& frame);

    // The 16 KB the CPU sees at quarter q of the address space, from q × 4000h; whether its writes
    // land there and whether the ULA contends it.
    void map_quarter(int q, std::uint8_t* bytes, bool writable, bool contended);
    // The 6,912 bytes the ULA shows.
    void show_screen(std::uint8_t* bytes) { screen_ = bytes; }
    // Every I/O cycle, read or write, with the byte on the data bus, for the model's own ports.
    virtual void io_cycle(std::uint16_t /*port*/, std::uint8_t /*data*/) {}

private:
    friend struct Z80Callbacks;
    struct Quarter {
        std::uint8_t* bytes = nullptr;
        bool writable = false;
    };
    std::uint8_t* byte_at(std::uint16_t address) const;
    std::uint8_t read_memory(std::uint16_t address, bool opcode_fetch);
    void write_memory(std::uint16_t address, std::uint8_t value);
    std::uint8_t read_port(std::uint16_t port);
    void write_port(std::uint16_t port, std::uint8_t value);
    // One z80ex step (an opcode or a prefix), then the interrupt if it is due.
    void step();
    void take_interrupt();
    // The T-states of the step z80ex counted as `t_states`, contended from the bus cycles it made
    // with the quarters contended as it began.
    int contended_t_states(std::uint8_t prefix, int t_states, ContendedQuarters quarters);
    void advance(int t_states);

    _z80_cpu_context* cpu_;
    TvFrame frame_;
    std::array<Quarter, 4> quarters_{};
    ContendedQuarters contended_quarters_ = 0;
    std::uint8_t* screen_ = nullptr;
    std::uint64_t t_states_ = 0;
    std::uint32_t frame_t_ = 0;
    std::uint64_t frames_begun_ = 0;
    bool interrupt_raised_ = false;
    std::optional<Contention> contention_;
    std::vector<Z80Cycle> bus_;  // the bus cycles of the step running
    std::vector<Z80Cycle> instruction_cycles_;
    std::uint16_t instruction_ = 0;  // where the instruction that runs began
    std::array<std::uint8_t, 8> half_rows_down_{};  // per half-row, the bits of the keys held down
    int border_ = 0;
    std::uint64_t rom_fetches_ = 0;
};

}  // namespace korvel::fixture
