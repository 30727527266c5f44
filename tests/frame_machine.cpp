#include "tests/frame_machine.h"

#include "assembled/frame_program_or.h"
#include "assembled/frame_program_or_attributes.h"
#include "assembled/frame_program_or_attributes_symbols.h"
#include "assembled/frame_program_or_symbols.h"
#include "assembled/frame_program_replace.h"
#include "assembled/frame_program_replace_attributes.h"
#include "assembled/frame_program_replace_attributes_symbols.h"
#include "assembled/frame_program_replace_symbols.h"

#include <stdexcept>

namespace korvel::fixture {

namespace {

// The stack and the HALT a call returns to, in the room below 24000 the renderer leaves free.
constexpr std::uint16_t stack_top = 23990;
constexpr std::uint16_t return_address = 23995;
constexpr std::uint64_t t_state_budget = 20'000'000;

// tests/frame_program.asm in one of the build's four forms: its bytes and the addresses of its
// PUBLIC names.
struct FrameProgram {
    std::span<const std::uint8_t> bytes;
    std::uint16_t address = 0;
    std::uint16_t render_frame = 0;
    std::uint16_t map_wall = 0;
    std::uint16_t frame_x = 0;
    std::uint16_t frame_y = 0;
    std::uint16_t frame_facing = 0;
    std::uint16_t frame_tables = 0;
    std::uint16_t workspace_high = 0;
    std::uint16_t workspace_bottom = 0;
    std::uint16_t moved_size = 0;
    std::uint16_t copy_high = 0;
    std::uint16_t copy_low = 0;

    TablesRoom room() const
    {
        return {.address = frame_tables,
                .end = address,
                .workspace_bottom = workspace_bottom,
                .copy_high = copy_high,
                .copy_low = copy_low};
    }
};

template <class Symbols>
FrameProgram frame_program_of(std::span<const std::uint8_t> bytes)
{
    return {.bytes = bytes,
            .address = Symbols::frame_program,
            .render_frame = Symbols::korvel_render_frame,
            .map_wall = Symbols::korvel_map_wall,
            .frame_x = Symbols::korvel_frame_x,
            .frame_y = Symbols::korvel_frame_y,
            .frame_facing = Symbols::korvel_frame_facing,
            .frame_tables = Symbols::frame_tables,
            .workspace_high = Symbols::korvel_frame_workspace_high,
            .workspace_bottom = Symbols::korvel_frame_workspace_bottom,
            .moved_size = Symbols::korvel_frame_moved_size,
            .copy_high = Symbols::korvel_frame_copy_high,
            .copy_low = Symbols::korvel_frame_copy_low};
}

FrameProgram frame_program(const FrameBuild& build)
{
    using namespace assembled;
    if (build.or_edges)
        return build.attributes ? frame_program_of<frame_program_or_attributes_symbols>(frame_program_or_attributes())
                                : frame_program_of<frame_program_or_symbols>(frame_program_or());
    return build.attributes
               ? frame_program_of<frame_program_replace_attributes_symbols>(frame_program_replace_attributes())
               : frame_program_of<frame_program_replace_symbols>(frame_program_replace());
}

}  // namespace

FrameMachine::FrameMachine(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                           SpectrumModel model)
    : spectrum_(make_spectrum(model)),
      machine(*spectrum_),
      build_(frame_build(sources, edges)),
      tables_(fitting_frame_tables(sources, map, edges, cover, frame_program(build_).room()))
{
    const FrameProgram program = frame_program(build_);
    if (program.frame_tables + tables_.bytes.size() > program.address)
        throw std::length_error("the tables run into the program");
    machine.load(program.address, program.bytes);
    machine.load(program.frame_tables, tables_.bytes);
    machine.poke(program.workspace_high, frame_workspace_high(tables_, program.room()));
    machine.poke(program.moved_size, std::uint8_t(tables_.moved_size & 0xFF));
    machine.poke(std::uint16_t(program.moved_size + 1), std::uint8_t(tables_.moved_size >> 8));
}

std::size_t FrameMachine::program_size() const { return frame_program(build_).bytes.size(); }
std::uint16_t FrameMachine::program_address() const { return frame_program(build_).address; }
std::uint16_t FrameMachine::tables_address() const { return frame_program(build_).frame_tables; }
std::uint16_t FrameMachine::workspace_bottom() const { return frame_program(build_).workspace_bottom; }

bool FrameMachine::render(Standpoint standpoint)
{
    const FrameProgram program = frame_program(build_);
    machine.poke(program.frame_x, std::uint8_t(standpoint.square.x));
    machine.poke(program.frame_y, std::uint8_t(standpoint.square.y));
    machine.poke(program.frame_facing, std::uint8_t(standpoint.facing));
    buffered_.reset();
    machine.before_screen_write = [this] { buffered_ = buffered_frame(); };
    const std::uint64_t before = machine.t_states();
    const bool returned = machine.call(program.render_frame, {}, t_state_budget, stack_top, return_address);
    machine.before_screen_write = nullptr;
    // From the first instruction to the HALT the RET lands on, which the CALL's 17 T-states would
    // outweigh.
    t_states_ = machine.t_states() - before;
    return returned && machine.sp() == stack_top;
}

// The buffer's pages in screen order: for each third its eight line pages, one page on from its
// mask page, then its attribute page; in the build without attribute pages every attribute is 56
// (zx/frame_tables_layout.h).
SpectrumScreen FrameMachine::buffered_frame() const
{
    SpectrumScreen frame{};
    for (std::size_t third = 0; third < 3; ++third) {
        const std::size_t mask_page = build_.buffer_address() / 256 + build_.third_pages() * third;
        for (std::size_t line = 0; line < 8; ++line)
            for (std::size_t cell = 0; cell < 256; ++cell)
                frame[2048 * third + 256 * line + cell] =
                    machine.peek(std::uint16_t(256 * (mask_page + 1 + line) + cell));
        for (std::size_t cell = 0; cell < 256; ++cell)
            frame[screen_bitmap_size + 256 * third + cell] =
                build_.attributes
                    ? machine.peek(std::uint16_t(256 * (mask_page + frame_tables_layout::attribute_page) + cell))
                    : blank_attribute;
    }
    return frame;
}

bool FrameMachine::wall(std::uint8_t x, std::uint8_t y)
{
    machine.call(frame_program(build_).map_wall, {.de = std::uint16_t(x << 8 | y)}, 10'000, stack_top, return_address);
    return machine.registers().af & 1;
}

}  // namespace korvel::fixture
