#pragma once

#include <cstddef>

// The engine's binary interface, as a game sees it: the table at the start of korvel_engine.bin
// and the map the game keeps as data and hands the engine. It is written here only: the build
// writes these constants into engine_layout.inc (zx/engine_layout_equs.cpp) for the engine's
// source, zx/engine_symbols.cpp spells the addresses for a game's assembler and for C, and
// zx/engine_map.cpp writes a map in this format.
//
// The table, from the engine's origin: a JP at each entry, so that a game calls the same
// addresses whatever the code behind them, then the engine's variables. Every entry keeps IX
// (SDCC's frame pointer), IY (the ROM's interrupt wants 5C3Ah there) and the alternate registers
// (BASIC wants H'L' back from a USR); what else it changes is said at each. The arguments come in
// the registers SDCC 4.2's default convention (__sdcccall(1)) gives a C function's first two, A
// and L for bytes and HL for a pointer, so that korvel_use_map and korvel_wall are the entries
// themselves; the third, which SDCC pushes, comes in B, where a C wrapper pops it.
//
//   use_map   In: HL the map's address (its header). From then on the engine reads the map where
//             it lies and set_wall writes into it: keep it in RAM, unmoved, until the next
//             use_map. Changes AF, BC, DE, HL.
//   render    In: A x, L y, B facing (0 north, 1 north-east … 7 north-west, clockwise). Composes
//             the frame seen from that square facing that way, then shows it. Changes AF, BC, DE,
//             HL. It composes with the interrupts off and returns with them enabled only if they
//             were.
//   wall      In: A x, L y. Out: A the square's value (0 floor, 1 a wall), 1 for a square outside
//             the map (x ≥ width or y ≥ height, so 255, −1, is outside too); Z set when A is 0.
//             Changes AF and HL.
//   set_wall  In: A x, L y, B the square's new value, of which the map keeps the low square_bits
//             bits. A square outside the map is left alone. Changes AF and HL.
namespace korvel::engine_layout {

// The entries: offsets from the origin.
inline constexpr std::size_t entry_size = 3;  // JP nn
inline constexpr std::size_t use_map = 0;
inline constexpr std::size_t render = use_map + entry_size;
inline constexpr std::size_t wall = render + entry_size;
inline constexpr std::size_t set_wall = wall + entry_size;

// The variables, after the entries; the engine writes them, a game only reads them.
inline constexpr std::size_t map_in_use = set_wall + entry_size;  // DEFW the map's address, 0 before
                                                                 // the first use_map
inline constexpr std::size_t x = map_in_use + 2;       // DEFB the square of the frame shown last: x,
inline constexpr std::size_t y = x + 1;                // DEFB   y
inline constexpr std::size_t facing = y + 1;           // DEFB   and the facing
inline constexpr std::size_t table_size = facing + 1;  // the engine's code follows

// The map, as korvel-cli engine writes NAME.map and use_map takes it: a header of bytes, then the
// squares.
inline constexpr std::size_t map_width = 0;         // squares from west to east, 1 to 64
inline constexpr std::size_t map_height = 1;        // squares from north to south, 1 to 64
inline constexpr std::size_t map_row_bytes = 2;     // bytes a row: the smallest power of two that
                                                    // holds width × square_bits bits, so that the
                                                    // engine finds a row by shifts
inline constexpr std::size_t map_square_bits = 3;   // bits a square: 1, 2, 4 or 8, so that no square
                                                    // straddles two bytes
inline constexpr std::size_t map_start_x = 4;       // where a walk starts: the square's x,
inline constexpr std::size_t map_start_y = 5;       //   its y
inline constexpr std::size_t map_start_facing = 6;  //   and the facing, 0 north … 7 north-west
inline constexpr std::size_t map_squares = 7;       // the squares: height rows of row_bytes bytes
                                                    // from the northern row; in a row the squares
                                                    // from the west, each a number of square_bits
                                                    // bits, high bit first, column 0 at the top of
                                                    // the row's first byte (in bit 7 when a square
                                                    // takes one bit); the bits past the last
                                                    // column are 0. A square's value: 0 the floor,
                                                    // 1 a wall of the main face ("#"), 2 to 27 one
                                                    // of another face ("A" to "Z"); the map takes
                                                    // the fewest bits that hold its largest
inline constexpr unsigned outside_value = 1;        // what wall answers off the map: a wall

}  // namespace korvel::engine_layout
