#include "zx/maze_block.h"

#include <algorithm>

#include "assembled/maze_or.h"
#include "assembled/maze_or_attributes.h"
#include "assembled/maze_replace.h"
#include "assembled/maze_replace_attributes.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/font.h"
#include "zx/frame_tables.h"
#include "zx/viewer_block.h"

namespace korvel {

namespace {

// maze.asm ends with the glyphs of the characters the walk prints, in this order, then the start
// square's x and y and its facing.
constexpr std::string_view printed_characters = "0123456789 NESWXY";
constexpr std::size_t start_size = 3;

}  // namespace

std::span<const std::uint8_t> maze_program(const FrameBuild& build)
{
    if (build.or_edges)
        return build.attributes ? assembled::maze_or_attributes() : assembled::maze_or();
    return build.attributes ? assembled::maze_replace_attributes() : assembled::maze_replace();
}

std::vector<std::uint8_t> maze_block(const FrameSources& sources, const MazeMap& map, Standpoint start, Edges edges,
                                     const std::filesystem::path& listing_path)
{
    const FrameBuild build = frame_build(sources, edges);
    const std::span<const std::uint8_t> program = maze_program(build);
    const FrameTables tables =
        frame_tables(sources, map, edges, std::uint16_t(viewer_address + program.size()));
    // Whatever the tables hold besides the map, the index and the listings counts with the program.
    const std::size_t code_size =
        program.size() + tables.bytes.size() - tables.map_size - tables.index_size - tables.listings_size;
    const std::size_t size = program.size() + tables.bytes.size() + build.buffer_size();
    if (size > viewer_room)
        throw Failure(Text::tr("Лабиринт с листингом «%1» не помещается в память Spectrum: программе с отрисовкой "
                               "кадра нужно %2 байт, буферу кадра %3, карте %4, указателю видов %5, байтам "
                               "листингов %6 — всего %7, а от адреса %8 до конца памяти свободно %9.")
                          .arg(display_name(listing_path))
                          .arg(code_size)
                          .arg(build.buffer_size())
                          .arg(tables.map_size)
                          .arg(tables.index_size)
                          .arg(tables.listings_size)
                          .arg(size)
                          .arg(viewer_address)
                          .arg(viewer_room));

    std::vector<std::uint8_t> block(program.begin(), program.end());
    auto tail = block.end() - std::ptrdiff_t(start_size + glyph_size * printed_characters.size());
    for (const char c : printed_characters) {
        const std::span<const std::uint8_t, glyph_size> lines = glyph(c);
        tail = std::copy(lines.begin(), lines.end(), tail);
    }
    *tail++ = std::uint8_t(start.square.x);
    *tail++ = std::uint8_t(start.square.y);
    *tail = std::uint8_t(start.facing);
    block.insert(block.end(), tables.bytes.begin(), tables.bytes.end());
    return block;
}

}  // namespace korvel
