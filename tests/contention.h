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

// The 48K Spectrum: 312 lines of 224 T-states, 69,888 a frame. (A 128K's frame is 311 lines of
// 228 T-states, 70,908, its first contended T-state 14,361, its interrupt 36 T-states long.)
inline constexpr TvFrame spectrum_48k{224, 312, 14335, 32};

// The ULA's contention of a 48K: the cycles that put an address from 4000h to 7FFFh on the bus
// wait while it fetches the screen, and so do I/O cycles, by their port, as the ULA decodes them.
class Contention {
public:
    explicit Contention(const TvFrame& frame);

    const TvFrame& frame() const { return frame_; }
    // Whether a cycle with the address on the bus may be held. (On a 128K the banks paged at C000h
    // would join in.)
    static bool contended(std::uint16_t address) { return (address & 0xC000) == 0x4000; }
    // The T-state at which the cycles end, when they start at frame T-state t.
    std::uint64_t run(std::span<const Z80Cycle> cycles, std::uint64_t t);
    // The wait states added so far to cycles with an address from first to end − 1 on the bus.
    std::uint64_t waits_at(std::uint16_t first, std::uint32_t end) const;

private:
    std::uint64_t io_cycle(std::uint16_t port, std::uint64_t t) const;

    TvFrame frame_;
    std::vector<std::uint64_t> waits_at_;  // by address
};

}  // namespace korvel::fixture
