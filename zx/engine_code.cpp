/*
 * Moves the prebuilt Z80 engine of a renderer build to the places a game asks for. The build's
 * three flags pick one of eight sets of pasmo assemblies. Each set has one assembly at base places
 * and five in which a single place is moved. assemblies_of trims each assembly to the table plus
 * the code. addresses_in compares each moved assembly with the base, byte by byte, to learn which
 * offsets hold an address or a page number and which place each follows. engine_code then adds the
 * distance from the base place to the wanted place at each such offset, and splits the result back
 * into table and code.
 */
#include "zx/engine_code.h"

#include <algorithm>
#include <map>
#include <span>
#include <stdexcept>

#include "assembled/engine_or_attributes_base.h"
#include "assembled/engine_or_attributes_base_symbols.h"
#include "assembled/engine_or_attributes_buffer_moved.h"
#include "assembled/engine_or_attributes_code_moved.h"
#include "assembled/engine_or_attributes_copy_moved.h"
#include "assembled/engine_or_attributes_faces_base.h"
#include "assembled/engine_or_attributes_faces_base_symbols.h"
#include "assembled/engine_or_attributes_faces_buffer_moved.h"
#include "assembled/engine_or_attributes_faces_code_moved.h"
#include "assembled/engine_or_attributes_faces_copy_moved.h"
#include "assembled/engine_or_attributes_faces_reverse_moved.h"
#include "assembled/engine_or_attributes_faces_table_moved.h"
#include "assembled/engine_or_attributes_reverse_moved.h"
#include "assembled/engine_or_attributes_table_moved.h"
#include "assembled/engine_or_base.h"
#include "assembled/engine_or_base_symbols.h"
#include "assembled/engine_or_buffer_moved.h"
#include "assembled/engine_or_code_moved.h"
#include "assembled/engine_or_copy_moved.h"
#include "assembled/engine_or_faces_base.h"
#include "assembled/engine_or_faces_base_symbols.h"
#include "assembled/engine_or_faces_buffer_moved.h"
#include "assembled/engine_or_faces_code_moved.h"
#include "assembled/engine_or_faces_copy_moved.h"
#include "assembled/engine_or_faces_reverse_moved.h"
#include "assembled/engine_or_faces_table_moved.h"
#include "assembled/engine_or_reverse_moved.h"
#include "assembled/engine_or_table_moved.h"
#include "assembled/engine_replace_attributes_base.h"
#include "assembled/engine_replace_attributes_base_symbols.h"
#include "assembled/engine_replace_attributes_buffer_moved.h"
#include "assembled/engine_replace_attributes_code_moved.h"
#include "assembled/engine_replace_attributes_copy_moved.h"
#include "assembled/engine_replace_attributes_faces_base.h"
#include "assembled/engine_replace_attributes_faces_base_symbols.h"
#include "assembled/engine_replace_attributes_faces_buffer_moved.h"
#include "assembled/engine_replace_attributes_faces_code_moved.h"
#include "assembled/engine_replace_attributes_faces_copy_moved.h"
#include "assembled/engine_replace_attributes_faces_reverse_moved.h"
#include "assembled/engine_replace_attributes_faces_table_moved.h"
#include "assembled/engine_replace_attributes_reverse_moved.h"
#include "assembled/engine_replace_attributes_table_moved.h"
#include "assembled/engine_replace_base.h"
#include "assembled/engine_replace_base_symbols.h"
#include "assembled/engine_replace_buffer_moved.h"
#include "assembled/engine_replace_code_moved.h"
#include "assembled/engine_replace_copy_moved.h"
#include "assembled/engine_replace_faces_base.h"
#include "assembled/engine_replace_faces_base_symbols.h"
#include "assembled/engine_replace_faces_buffer_moved.h"
#include "assembled/engine_replace_faces_code_moved.h"
#include "assembled/engine_replace_faces_copy_moved.h"
#include "assembled/engine_replace_faces_reverse_moved.h"
#include "assembled/engine_replace_faces_table_moved.h"
#include "assembled/engine_replace_reverse_moved.h"
#include "assembled/engine_replace_table_moved.h"
#include "zx/engine_layout.h"

namespace korvel {

namespace {

// How an address in the code follows a place: a word of a whole address, or a byte of a page's number.
enum class Follows { table, code, buffer, copy, reverse };
// The order of moved[] in EngineAssemblies: moved[i] is the assembly in which places_in_order[i]
// was moved.
constexpr Follows places_in_order[] = {Follows::table, Follows::code, Follows::buffer, Follows::copy, Follows::reverse};
// The buffer and the reversed bytes start on a page, so the code names them by a single byte
// holding the page number; the other places are named by a whole little-endian word.
bool is_page(Follows follows) { return follows == Follows::buffer || follows == Follows::reverse; }

// One build assembled at its base places and once with each place moved (zx/CMakeLists.txt): the
// table, the code and the copy by 257 bytes, so that both bytes of an address that follows one
// change, the buffer and the reversed bytes by a page. Each assembly's table, then its code,
// without what pasmo puts between them.
struct EngineAssemblies {
    // The table's bytes followed directly by the code's bytes; every entry of moved has this same
    // length.
    std::vector<std::uint8_t> base;
    std::vector<std::uint8_t> moved[std::size(places_in_order)];
    EnginePlaces places;
    std::size_t moved_size = 0;  // korvel_frame_moved_size's offset in the code
};
// 257 is 101h, so both bytes of an address change, as 8000h does when it becomes 8101h. A move of
// 256 would leave the low byte equal, and the scan would start the word at its high byte.
constexpr unsigned word_moved = 257;

// The code's size is taken from the base symbols and used for all six assemblies. Moving the table
// up by 257 leaves the code where it was, so the code lies 257 bytes nearer the file's start;
// moving the code lies it 257 bytes further. The other three moves leave the code's offset
// unchanged.
template <class Symbols>
EngineAssemblies assemblies_of(std::span<const std::uint8_t> base, std::span<const std::uint8_t> table_moved,
                               std::span<const std::uint8_t> code_moved, std::span<const std::uint8_t> buffer_moved,
                               std::span<const std::uint8_t> copy_moved, std::span<const std::uint8_t> reverse_moved)
{
    // pasmo writes from the table on, the code where it lies from there.
    const std::size_t code_from = Symbols::korvel_engine_code - Symbols::korvel_engine;
    const std::size_t code_size = Symbols::korvel_engine_code_end - Symbols::korvel_engine_code;
    const auto joined = [&](std::span<const std::uint8_t> bytes, std::size_t code_at) {
        // An assembly too short to hold the code at its offset means the code's size depends on
        // the places, and the byte comparison would then be meaningless.
        if (bytes.size() < code_at + code_size)
            throw std::logic_error("zx/engine.asm: its size changes with its places");
        // Keeps the entry table and skips the room pasmo leaves between the table and the code, so
        // all six vectors line up offset by offset.
        std::vector<std::uint8_t> parts(bytes.begin(), bytes.begin() + engine_layout::table_size);
        parts.insert(parts.end(), bytes.begin() + std::ptrdiff_t(code_at),
                     bytes.begin() + std::ptrdiff_t(code_at + code_size));
        return parts;
    };
    return {.base = joined(base, code_from),
            .moved = {joined(table_moved, code_from - word_moved), joined(code_moved, code_from + word_moved),
                      joined(buffer_moved, code_from), joined(copy_moved, code_from),
                      joined(reverse_moved, code_from)},
            .places = {.origin = Symbols::korvel_engine,
                       .code = Symbols::korvel_engine_code,
                       .buffer_page = std::uint8_t(Symbols::korvel_frame_buffer / 256),
                       .copy = Symbols::korvel_frame_copy_at,
                       .reverse_page = std::uint8_t(Symbols::korvel_frame_reverse_page)},
            .moved_size = std::size_t(Symbols::korvel_frame_moved_size - Symbols::korvel_engine_code)};
}

// Pastes the build's name onto the six generated byte functions and its symbols struct.
#define KORVEL_ENGINE_ASSEMBLIES(build)                                                                        \
    assemblies_of<build##_base_symbols>(build##_base(), build##_table_moved(), build##_code_moved(),           \
                                        build##_buffer_moved(), build##_copy_moved(), build##_reverse_moved())

// Each call builds all six vectors afresh from the generated arrays.
EngineAssemblies engine_assemblies(const FrameBuild& build)
{
    using namespace assembled;
    if (build.faces) {
        if (build.or_edges)
            return build.attributes ? KORVEL_ENGINE_ASSEMBLIES(engine_or_attributes_faces)
                                    : KORVEL_ENGINE_ASSEMBLIES(engine_or_faces);
        return build.attributes ? KORVEL_ENGINE_ASSEMBLIES(engine_replace_attributes_faces)
                                : KORVEL_ENGINE_ASSEMBLIES(engine_replace_faces);
    }
    if (build.or_edges)
        return build.attributes ? KORVEL_ENGINE_ASSEMBLIES(engine_or_attributes) : KORVEL_ENGINE_ASSEMBLIES(engine_or);
    return build.attributes ? KORVEL_ENGINE_ASSEMBLIES(engine_replace_attributes)
                            : KORVEL_ENGINE_ASSEMBLIES(engine_replace);
}

std::uint16_t word_at(std::span<const std::uint8_t> bytes, std::size_t at)
{
    // Little-endian, as the Z80 stores words: the bytes 34h, 12h give 1234h.
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

// Each byte of the base that holds an address, by its offset, and the place it follows: the words
// of an address that follows the table, the code or the copy (both bytes moved by word_moved, the
// low byte's offset given), and the bytes of a page's number (moved by one). Anything else that
// differs is a fault of the source, which must name its places only so.
std::map<std::size_t, Follows> addresses_in(const EngineAssemblies& assemblies)
{
    // Ordered by offset, so engine_code meets a word's low byte just before its high byte.
    std::map<std::size_t, Follows> sites;
    // An offset claimed twice would be moved twice by engine_code, so it is rejected.
    const auto claim = [&sites](std::size_t at, Follows follows) {
        if (!sites.emplace(at, follows).second)
            throw std::logic_error("zx/engine.asm: an address follows two places at once");
    };
    const std::span<const std::uint8_t> base = assemblies.base;
    for (std::size_t place = 0; place < std::size(places_in_order); ++place) {
        const Follows follows = places_in_order[place];
        const std::span<const std::uint8_t> moved = assemblies.moved[place];
        for (std::size_t at = 0; at < base.size(); ++at) {
            if (base[at] == moved[at])
                continue;
            // The page must rise by exactly one, as with 80h to 81h. The 8-bit cast also counts
            // FFh to 00h as a rise of one.
            if (is_page(follows)) {
                if (std::uint8_t(moved[at] - base[at]) != 1)
                    throw std::logic_error("zx/engine.asm: a byte follows a page but not as its number");
                claim(at, follows);
                continue;
            }
            // Adding 257 always changes the low byte, so the first differing byte of a word is its
            // low byte. For example, 34h 12h (1234h) must become 35h 13h (1335h). The bound check
            // keeps word_at inside the vector.
            if (at + 1 >= base.size() || std::uint16_t(word_at(moved, at) - word_at(base, at)) != word_moved)
                throw std::logic_error("zx/engine.asm: a byte follows its place but not as an address");
            claim(at, follows);
            claim(at + 1, follows);
            // The high byte is already claimed, so it is skipped here.
            ++at;
        }
    }
    return sites;
}

}  // namespace

EngineCode engine_code(const FrameBuild& build, EnginePlaces places)
{
    const EngineAssemblies assemblies = engine_assemblies(build);
    const EnginePlaces& from = assemblies.places;
    std::vector<std::uint8_t> bytes = assemblies.base;
    const std::map<std::size_t, Follows> sites = addresses_in(assemblies);
    for (auto site = sites.begin(); site != sites.end(); ++site) {
        const std::size_t at = site->first;
        switch (site->second) {
        // Page numbers shift in 8 bits. With a base buffer page C0h and a wanted page A0h, a byte
        // of C3h becomes A3h.
        case Follows::buffer: bytes[at] = std::uint8_t(bytes[at] + places.buffer_page - from.buffer_page); continue;
        case Follows::reverse: bytes[at] = std::uint8_t(bytes[at] + places.reverse_page - from.reverse_page); continue;
        case Follows::table:
        case Follows::code:
        case Follows::copy: break;
        }
        // The difference wraps in 16 bits. With a base code at 8000h and a wanted code at 7000h,
        // by is F000h, and the word 8010h becomes 7010h.
        const std::uint16_t by = site->second == Follows::table  ? std::uint16_t(places.origin - from.origin)
                                 : site->second == Follows::code ? std::uint16_t(places.code - from.code)
                                                                 : std::uint16_t(places.copy - from.copy);
        const std::uint16_t moved = std::uint16_t(word_at(bytes, at) + by);
        bytes[at] = std::uint8_t(moved & 0xFF);
        bytes[at + 1] = std::uint8_t(moved >> 8);
        // The word's high byte is the map's next element, since claim recorded both bytes.
        // Skipping it here keeps the word from being moved twice.
        ++site;  // the word's high byte
    }
    return {.table = std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + engine_layout::table_size),
            .code = std::vector<std::uint8_t>(bytes.begin() + engine_layout::table_size, bytes.end()),
            .moved_size = assemblies.moved_size};
}

// The code's length does not depend on where it is placed, so the base assembly gives it without
// any relocation; the six vectors are still built.
std::size_t engine_code_size(const FrameBuild& build)
{
    return engine_assemblies(build).base.size() - engine_layout::table_size;
}

// Read from the replace build's symbols; the header states it is the same in every build.
std::size_t engine_copy_size() { return assembled::engine_replace_base_symbols::korvel_frame_copy_size; }

}  // namespace korvel
