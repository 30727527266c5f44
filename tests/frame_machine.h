#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "listing/spectrum_screen.h"

#include "scene/frame.h"
#include "tests/spectrum_model.h"
#include "zx/frame_tables.h"

namespace korvel::fixture {

// zx/frame_renderer.asm with the tables of a maze on the emulated Z80 (tests/frame_program.asm:
// the tables from 24000, the program ending where the frame buffer starts), as a game keeps them
// between frames; on a 128K, with the memory paged as it starts (bank 0 at C000h).
class FrameMachine {
    std::unique_ptr<SpectrumCore> spectrum_;  // first, for `machine` to refer to

public:
    FrameMachine(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                 SpectrumModel model = SpectrumModel::spectrum_48k);

    // Runs render_frame for the standpoint; false when it did not return or left the stack pointer
    // elsewhere.
    bool render(Standpoint standpoint);
    // The frame the buffer held when the last render_frame first wrote to the screen; none when it
    // did not write there.
    const std::optional<SpectrumScreen>& buffered_before_screen_write() const { return buffered_; }
    // The T-states the last render_frame took, as z80ex counts them.
    std::uint64_t t_states() const { return t_states_; }
    // What map_wall answers for the coordinates (bytes, as the Z80 holds them).
    bool wall(std::uint8_t x, std::uint8_t y);

    const FrameBuild& build() const { return build_; }
    const FrameTables& tables() const { return tables_; }
    std::size_t program_size() const;
    std::uint16_t program_address() const;   // frame_program: where the program starts
    std::uint16_t tables_address() const;    // frame_tables
    std::uint16_t workspace_bottom() const;  // frame_workspace_bottom
    SpectrumCore& machine;

private:
    SpectrumScreen buffered_frame() const;

    FrameBuild build_;
    FrameTables tables_;
    std::uint64_t t_states_ = 0;
    std::optional<SpectrumScreen> buffered_;
};

}  // namespace korvel::fixture
