#include "tests/frame_machine.h"

#include "assembled/frame_program_or.h"
#include "assembled/frame_program_or_attributes.h"
#include "assembled/frame_program_replace.h"
#include "assembled/frame_program_replace_attributes.h"

#include <stdexcept>

namespace korvel::fixture {

namespace {

constexpr std::uint16_t program_start = 24000;
constexpr std::uint16_t render_frame = program_start;
constexpr std::uint16_t map_wall = program_start + 3;
constexpr std::uint16_t frame_x = program_start + 6;
constexpr std::uint16_t frame_y = frame_x + 1;
constexpr std::uint16_t frame_facing = frame_x + 2;
// The stack and the HALT a call returns to, in the room below 24000 the renderer leaves free.
constexpr std::uint16_t stack_top = 23990;
constexpr std::uint16_t return_address = 23995;
constexpr std::uint64_t t_state_budget = 20'000'000;

std::span<const std::uint8_t> frame_program(const FrameBuild& build)
{
    if (build.or_edges)
        return build.attributes ? assembled::frame_program_or_attributes() : assembled::frame_program_or();
    return build.attributes ? assembled::frame_program_replace_attributes() : assembled::frame_program_replace();
}

}  // namespace

FrameMachine::FrameMachine(const FrameSources& sources, const MazeMap& map, Edges edges)
    : build_(frame_build(sources, edges)),
      tables_(frame_tables(sources, map, edges, std::uint16_t(program_start + program_size())))
{
    if (program_start + program_size() + tables_.bytes.size() > build_.buffer_address())
        throw std::length_error("the program and its tables run into the frame buffer");
    machine.load(program_start, frame_program(build_));
    machine.load(std::uint16_t(program_start + program_size()), tables_.bytes);
}

std::size_t FrameMachine::program_size() const { return frame_program(build_).size(); }

bool FrameMachine::render(Standpoint standpoint)
{
    machine.memory[frame_x] = std::uint8_t(standpoint.square.x);
    machine.memory[frame_y] = std::uint8_t(standpoint.square.y);
    machine.memory[frame_facing] = std::uint8_t(standpoint.facing);
    buffered_.reset();
    machine.before_screen_write = [this] { buffered_ = buffered_frame(); };
    const std::uint64_t before = machine.t_states();
    const bool returned = machine.call(render_frame, {}, t_state_budget, stack_top, return_address);
    machine.before_screen_write = nullptr;
    // From the first instruction to the HALT the RET lands on, which the CALL's 17 T-states would
    // outweigh.
    t_states_ = machine.t_states() - before;
    return returned && machine.sp() == stack_top;
}

// The buffer's pages in screen order: for each third its eight line pages, one page on from its
// mask page, then its attribute page, nine on; in the build without attribute pages every
// attribute is 56 (zx/frame_renderer.asm).
SpectrumScreen FrameMachine::buffered_frame() const
{
    SpectrumScreen frame{};
    for (std::size_t third = 0; third < 3; ++third) {
        const std::size_t mask_page = build_.buffer_address() / 256 + build_.third_pages() * third;
        for (std::size_t line = 0; line < 8; ++line)
            for (std::size_t cell = 0; cell < 256; ++cell)
                frame[2048 * third + 256 * line + cell] = machine.memory[256 * (mask_page + 1 + line) + cell];
        for (std::size_t cell = 0; cell < 256; ++cell)
            frame[screen_bitmap_size + 256 * third + cell] =
                build_.attributes ? machine.memory[256 * (mask_page + 9) + cell] : blank_attribute;
    }
    return frame;
}

bool FrameMachine::wall(std::uint8_t x, std::uint8_t y)
{
    machine.call(map_wall, {.de = std::uint16_t(x << 8 | y)}, 10'000, stack_top, return_address);
    return machine.registers().af & 1;
}

}  // namespace korvel::fixture
