/*
 * Packs the maze walk for a Spectrum. maze_program picks the assembled walk and its symbol
 * addresses by whether the build uses attributes. maze_blocks lays out the engine below that walk
 * with walk_engine and checks all parts against the free memory with fitting_block_size. It then
 * patches a copy of the walk with the glyphs, the start standpoint, the map address, the diagonal
 * flag and the engine's jump targets. The result is two blocks: the entry table and frame tables
 * from the engine's origin, and the map, engine code and patched walk from the map's address,
 * started at the walk.
 */
#include "zx/maze_block.h"

#include <algorithm>

#include "assembled/maze.h"
#include "assembled/maze_attributes.h"
#include "assembled/maze_attributes_symbols.h"
#include "assembled/maze_symbols.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/font.h"
#include "zx/code_block.h"
#include "zx/engine_layout.h"
#include "zx/walk_engine.h"
#include "zx/frame_tables.h"

namespace korvel {

namespace {

// The characters the walk prints, in the order of their glyphs at font8x8 (zx/maze.asm).
constexpr std::string_view printed_characters = "0123456789 NESWXY";

// Every address comes from the one symbols struct, so the addresses always belong to the same
// assembly as the bytes.
template <class Symbols>
MazeProgram maze_program_of(std::span<const std::uint8_t> bytes)
{
    return {.bytes = bytes,
            .address = Symbols::maze,
            .engine = Symbols::maze_engine,
            .glyphs = Symbols::font8x8,
            .start = Symbols::maze_start,
            .map = Symbols::maze_map,
            .diagonal = Symbols::maze_diagonal};
}

}  // namespace

MazeProgram maze_program(const FrameBuild& build)
{
    using namespace assembled;
    // The attribute and plain builds are separate assemblies whose addresses differ, so each byte
    // span is paired with its own symbols.
    return build.attributes ? maze_program_of<maze_attributes_symbols>(maze_attributes())
                            : maze_program_of<maze_symbols>(maze());
}

SpectrumProgram maze_blocks(const FrameSources& sources, const MazeMap& map, Standpoint start, FrameRules rules,
                            const std::filesystem::path& listing_path)
{
    const FrameBuild build = frame_build(sources, rules.edges);
    const MazeProgram program = maze_program(build);
    // The engine's code right below the walk, its table no lower than the block's address.
    const WalkEngine engine = walk_engine(sources, build, map, rules, code_block_address, program.address);
    const FrameTables& tables = engine.tables;
    const std::size_t engine_size = engine.code.code.size();
    // Whatever the tables hold besides the index and the listings counts with the program.
    const std::size_t code_size = engine_layout::table_size + engine_size + program.bytes.size() +
                                  tables.bytes.size() - tables.index_size - tables.listings_size;
    // The message for a set that does not fit; total is the sum computed from the parts listed
    // below.
    const auto too_big = [&](std::size_t total) {
        return Text::tr("Лабиринт с листингом «%1» не помещается в память Spectrum: программе с отрисовкой "
                        "кадра нужно %2 байт, буферу кадра %3, карте %4, указателю видов %5, байтам "
                        "листингов %6 — всего %7, а от адреса %8 до конца памяти свободно %9.")
            .arg(display_name(listing_path))
            .arg(code_size)
            .arg(build.buffer_size())
            .arg(engine.map.size())
            .arg(tables.index_size)
            .arg(tables.listings_size)
            .arg(total)
            .arg(code_block_address)
            .arg(code_block_room);
    };
    // The parts are the entry table, the frame tables, the map, the engine code, the walk and the
    // frame buffer, so the buffer counts against the room even though no block carries it.
    fitting_block_size({engine_layout::table_size, tables.bytes.size(), engine.map.size(), engine_size,
                        program.bytes.size(), build.buffer_size()},
                       too_big);

    // The span is const and points into the assembled bytes, so the patches go into this copy.
    std::vector<std::uint8_t> walk(program.bytes.begin(), program.bytes.end());
    // A symbol's address becomes an offset by subtracting the walk's own address: a symbol 300
    // bytes above maze is walk[300].
    auto glyphs = walk.begin() + (program.glyphs - program.address);
    for (const char c : printed_characters)
        glyphs = std::ranges::copy(glyph(c), glyphs).out;
    const auto at = [&walk, &program](std::uint16_t address) { return walk.begin() + (address - program.address); };
    at(program.start)[0] = std::uint8_t(start.square.x);
    at(program.start)[1] = std::uint8_t(start.square.y);
    at(program.start)[2] = std::uint8_t(start.facing);
    // Stored low byte first, as the Z80 reads a word.
    at(program.map)[0] = std::uint8_t(engine.map_address() & 0xFF);
    at(program.map)[1] = std::uint8_t(engine.map_address() >> 8);
    at(program.diagonal)[0] = sources.diagonal != nullptr ? 1 : 0;
    // The JPs of maze_engine, to use_map, render and wall in turn.
    for (const std::size_t entry : {engine_layout::use_map, engine_layout::render, engine_layout::wall}) {
        // The target is the engine's origin plus the entry's offset in its table; at the same
        // offset in maze_engine, byte 0 is the JP opcode and bytes 1 and 2 its operand.
        const std::uint16_t target = std::uint16_t(engine.places.origin + entry);
        at(program.engine + entry)[1] = std::uint8_t(target & 0xFF);
        at(program.engine + entry)[2] = std::uint8_t(target >> 8);
    }

    // The entry table is followed directly by the frame tables, as tables_address is origin plus
    // table_size.
    std::vector<std::uint8_t> data = engine.code.table;
    data.insert(data.end(), tables.bytes.begin(), tables.bytes.end());
    // The map ends where the engine code begins (map_address is places.code less the map's size),
    // and the code ends at program.address, the end given to walk_engine, so the walk follows
    // directly.
    std::vector<std::uint8_t> code = engine.map;
    code.insert(code.end(), engine.code.code.begin(), engine.code.code.end());
    code.insert(code.end(), walk.begin(), walk.end());
    return {.blocks = {{.address = engine.places.origin, .bytes = data}, {.address = engine.map_address(), .bytes = code}},
            .start = program.address};
}

}  // namespace korvel
