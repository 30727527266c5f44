#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "listing/spectrum_screen.h"

#include "scene/frame.h"
#include "tests/spectrum_model.h"
#include "zx/engine_code.h"
#include "zx/frame_tables.h"

namespace korvel::fixture {

// The engine (zx/engine.asm) with the tables of a maze on the emulated Z80, laid out as the walk
// lays it out (zx/walk_engine.h): its table of entries from 24000 or as much higher as the tables
// leave room for, the frame tables right after it, the map right below its code, which ends where the frame buffer starts, the work tables where
// frame_workspace puts them (with the entries the first frame moves to 5C00h); kept between frames
// as a game keeps it. On a 128K, with the memory paged as it starts
// (bank 0 at C000h).
class FrameMachine {
    std::unique_ptr<SpectrumCore> spectrum_;  // first, for `machine` to refer to

public:
    FrameMachine(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                 SpectrumModel model = SpectrumModel::spectrum_48k);

    // Calls the engine's render for the standpoint; false when it did not return or left the stack
    // pointer elsewhere.
    bool render(Standpoint standpoint);
    // The frame the buffer held when the last render first wrote to the screen; none when it did not
    // write there.
    const std::optional<SpectrumScreen>& buffered_before_screen_write() const { return buffered_; }
    // The T-states the last render took, as z80ex counts them.
    std::uint64_t t_states() const { return t_states_; }
    // What the engine's wall answers for the coordinates (bytes, as the Z80 holds them): the
    // square's value, 0 the floor, 1 a wall (with faces its face), 1 for a square outside the map.
    int square(std::uint8_t x, std::uint8_t y);
    // The engine's set_wall: the square's new value.
    void set_square(std::uint8_t x, std::uint8_t y, std::uint8_t value);

    const FrameBuild& build() const { return build_; }
    const FrameTables& tables() const { return tables_; }
    const EnginePlaces& places() const { return places_; }
    std::size_t code_size() const { return code_size_; }
    std::uint16_t tables_address() const { return tables_address_; }  // after the table of entries
    SpectrumCore& machine;

private:
    SpectrumScreen buffered_frame() const;

    FrameBuild build_;
    FrameTables tables_;
    EnginePlaces places_;
    std::uint16_t tables_address_ = 0;
    std::size_t code_size_ = 0;
    std::uint64_t t_states_ = 0;
    std::optional<SpectrumScreen> buffered_;
};

}  // namespace korvel::fixture
