#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tests/z80_cycles.h"

namespace korvel::fixture {

// The TV frame of a Spectrum model and when its ULA, fetching the screen, holds the CPU: every
// figure of a model's timing, so that another model is another set of them.
struct TvFrame {
    int line_t_states;    // a TV line
    int lines;            // the frame's lines; the maskable interrupt falls at T-state 0
    int first_contended;  // the T-state at which the ULA first holds a cycle, for the screen's top line
    int interrupt_t_states;  // how long the interrupt stays raised
    int screen_lines = 192;
    int screen_line_t_states = 128;  // the first T-states of each of those lines, which fetch the screen
    std::array<std::uint8_t, 8> waits = {6, 5, 4, 3, 2, 1, 0, 0};  // by T-state within each eight of them

    std::uint32_t frame_t_states() const { return std::uint32_t(line_t_states * lines); }
    // The wait states of a contended cycle that starts at T-state t of the frame (any multiple of
    // the frame past it).
    int wait(std::uint64_t t) const;
};

// The 48K Spectrum: 312 lines of 224 T-states, 69,888 a frame.
inline constexpr TvFrame spectrum_48k{224, 312, 14335, 32};
// The 128K Spectrum (and the +2): 311 lines of 228 T-states, 70,908 a frame; the screen's first
// line 26 T-states later than the 48K's, the interrupt 36 T-states long.
inline constexpr TvFrame spectrum_128k{228, 311, 14361, 36};

// Which 16 KB quarters of the address space hold memory the ULA contends: bit q for the quarter
// from q × 4000h. A 48K's is the one from 4000h; a 128K adds C000h's while bank 1, 3, 5 or 7 is
// paged there.
using ContendedQuarters = std::uint8_t;
inline constexpr ContendedQuarters screen_quarter = 1 << 1;

// The ULA's contention: the cycles that put an address of contended memory on the bus wait while
// it fetches the screen, and so do I/O cycles, by their port, as the ULA decodes them.
class Contention {
public:
    explicit Contention(const TvFrame& frame);

    const TvFrame& frame() const { return frame_; }
    // Whether a cycle with the address on the bus may be held.
    static bool contended(std::uint16_t address, ContendedQuarters quarters) { return quarters >> (address >> 14) & 1; }
    // The T-state at which the cycles end, when they start at frame T-state t with the quarters
    // contended.
    std::uint64_t run(std::span<const Z80Cycle> cycles, std::uint64_t t, ContendedQuarters quarters);
    // The wait states added so far to cycles with an address from first to end − 1 on the bus.
    std::uint64_t waits_at(std::uint16_t first, std::uint32_t end) const;

private:
    std::uint64_t io_cycle(std::uint16_t port, std::uint64_t t, ContendedQuarters quarters) const;

    TvFrame frame_;
    std::vector<std::uint64_t> waits_at_;  // by address
};

}  // namespace korvel::fixture
