#include "zx/maze_block.h"

#include <algorithm>

#include "assembled/maze_or.h"
#include "assembled/maze_or_attributes.h"
#include "assembled/maze_or_attributes_symbols.h"
#include "assembled/maze_or_symbols.h"
#include "assembled/maze_replace.h"
#include "assembled/maze_replace_attributes.h"
#include "assembled/maze_replace_attributes_symbols.h"
#include "assembled/maze_replace_symbols.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/font.h"
#include "zx/code_block.h"
#include "zx/frame_tables.h"

namespace korvel {

namespace {

// The characters the walk prints, in the order of their glyphs at font8x8 (zx/maze.asm).
constexpr std::string_view printed_characters = "0123456789 NESWXY";

template <class Symbols>
MazeProgram maze_program_of(std::span<const std::uint8_t> bytes)
{
    static_assert(Symbols::frame_tables == code_block_address, "the tables load first, where the code block goes");
    return {.bytes = bytes,
            .address = Symbols::maze,
            .tables = Symbols::frame_tables,
            .glyphs = Symbols::font8x8,
            .start = Symbols::maze_start,
            .workspace_high = Symbols::korvel_frame_workspace_high,
            .workspace_bottom = Symbols::korvel_frame_workspace_bottom,
            .moved_size = Symbols::korvel_frame_moved_size,
            .copy_high = Symbols::korvel_frame_copy_high,
            .copy_low = Symbols::korvel_frame_copy_low};
}

}  // namespace

MazeProgram maze_program(const FrameBuild& build)
{
    using namespace assembled;
    if (build.or_edges)
        return build.attributes ? maze_program_of<maze_or_attributes_symbols>(maze_or_attributes())
                                : maze_program_of<maze_or_symbols>(maze_or());
    return build.attributes ? maze_program_of<maze_replace_attributes_symbols>(maze_replace_attributes())
                            : maze_program_of<maze_replace_symbols>(maze_replace());
}

TablesRoom tables_room(const MazeProgram& program)
{
    return {.address = program.tables,
            .end = program.address,
            .workspace_bottom = program.workspace_bottom,
            .copy_high = program.copy_high,
            .copy_low = program.copy_low};
}

SpectrumProgram maze_blocks(const FrameSources& sources, const MazeMap& map, Standpoint start, FrameRules rules,
                            const std::filesystem::path& listing_path)
{
    const FrameBuild build = frame_build(sources, rules.edges);
    const MazeProgram program = maze_program(build);
    const FrameTables tables = fitting_frame_tables(sources, map, rules.edges, rules.cover, tables_room(program));
    // Whatever the tables hold besides the map, the index and the listings counts with the program.
    const std::size_t code_size =
        program.bytes.size() + tables.bytes.size() - tables.map_size - tables.index_size - tables.listings_size;
    const auto too_big = [&](std::size_t total) {
        return Text::tr("Лабиринт с листингом «%1» не помещается в память Spectrum: программе с отрисовкой "
                        "кадра нужно %2 байт, буферу кадра %3, карте %4, указателю видов %5, байтам "
                        "листингов %6 — всего %7, а от адреса %8 до конца памяти свободно %9.")
            .arg(display_name(listing_path))
            .arg(code_size)
            .arg(build.buffer_size())
            .arg(tables.map_size)
            .arg(tables.index_size)
            .arg(tables.listings_size)
            .arg(total)
            .arg(code_block_address)
            .arg(code_block_room);
    };
    fitting_block_size({program.bytes.size(), tables.bytes.size(), build.buffer_size()}, too_big);

    std::vector<std::uint8_t> code(program.bytes.begin(), program.bytes.end());
    auto glyphs = code.begin() + (program.glyphs - program.address);
    for (const char c : printed_characters)
        glyphs = std::ranges::copy(glyph(c), glyphs).out;
    const auto at_start = code.begin() + (program.start - program.address);
    at_start[0] = std::uint8_t(start.square.x);
    at_start[1] = std::uint8_t(start.square.y);
    at_start[2] = std::uint8_t(start.facing);
    code[program.workspace_high - program.address] = frame_workspace_high(tables, tables_room(program));
    code[program.moved_size - program.address] = std::uint8_t(tables.moved_size & 0xFF);
    code[program.moved_size + 1 - program.address] = std::uint8_t(tables.moved_size >> 8);
    return {.blocks = {{.address = program.tables, .bytes = tables.bytes}, {.address = program.address, .bytes = code}},
            .start = program.address};
}

}  // namespace korvel
