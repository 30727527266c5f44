#include "tests/frame_machine.h"

#include <stdexcept>

#include "zx/engine_layout.h"
#include "zx/walk_engine.h"

namespace korvel::fixture {

namespace {

// The stack and the HALT a call returns to, in the room below 24000 the engine leaves free; the
// engine's table goes no lower than 24000.
constexpr std::uint16_t stack_top = 23990;
constexpr std::uint16_t return_address = 23995;
constexpr std::uint16_t lowest_origin = 24000;
constexpr std::uint64_t t_state_budget = 20'000'000;

}  // namespace

FrameMachine::FrameMachine(const FrameSources& sources, const MazeMap& map, Edges edges, Cover cover,
                           SpectrumModel model)
    : spectrum_(make_spectrum(model)), machine(*spectrum_), build_(frame_build(sources, edges))
{
    const WalkEngine engine =
        walk_engine(sources, build_, map, {.edges = edges, .cover = cover}, lowest_origin, build_.buffer_address());
    if (!engine.fits())
        throw std::length_error("the tables run into the map");
    places_ = engine.places;
    tables_ = engine.tables;
    code_size_ = engine.code.code.size();
    tables_address_ = engine.tables_address();
    const std::uint16_t map_address = engine.map_address();
    machine.load(places_.origin, engine.code.table);
    machine.load(map_address, engine.map);
    machine.load(tables_address_, tables_.bytes);
    machine.load(places_.code, engine.code.code);
    if (!machine.call(std::uint16_t(places_.origin + engine_layout::use_map), {.hl = map_address}, 10'000, stack_top,
                      return_address))
        throw std::runtime_error("use_map did not return");
}

bool FrameMachine::render(Standpoint standpoint)
{
    buffered_.reset();
    machine.before_screen_write = [this] { buffered_ = buffered_frame(); };
    const std::uint64_t before = machine.t_states();
    const bool returned = machine.call(std::uint16_t(places_.origin + engine_layout::render),
                                       {.af = std::uint16_t(standpoint.square.x << 8),
                                        .bc = std::uint16_t(int(standpoint.facing) << 8),
                                        .hl = std::uint16_t(standpoint.square.y)},
                                       t_state_budget, stack_top, return_address);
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

int FrameMachine::square(std::uint8_t x, std::uint8_t y)
{
    machine.call(std::uint16_t(places_.origin + engine_layout::wall), {.af = std::uint16_t(x << 8), .hl = y}, 10'000,
                 stack_top, return_address);
    return machine.registers().af >> 8;
}

void FrameMachine::set_square(std::uint8_t x, std::uint8_t y, std::uint8_t value)
{
    machine.call(std::uint16_t(places_.origin + engine_layout::set_wall),
                 {.af = std::uint16_t(x << 8), .bc = std::uint16_t(value << 8), .hl = y}, 10'000, stack_top,
                 return_address);
}

}  // namespace korvel::fixture
