#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "listing/listing.h"

namespace korvel {

// The Spectrum's screen memory as a game sees it from address 16384: the 6,144 bytes of the
// bitmap in the machine's interleaved line order, then 768 attribute bytes, one per character
// cell, row by row.
inline constexpr std::size_t screen_bitmap_size = 6144;
inline constexpr std::size_t screen_size = 6912;
using SpectrumScreen = std::array<std::uint8_t, screen_size>;

// The attribute of a cleared screen: black ink on white paper, not bright, not flashing.
inline constexpr std::uint8_t blank_attribute = 56;

// Where the byte of pixel line y (0 to 191) that holds pixels 8 × byte_column to 8 × byte_column + 7
// lies: the line's third of the screen, then its line within a cell, then its cell row.
constexpr std::size_t bitmap_offset(int y, int byte_column)
{
    return std::size_t(((y & 0xC0) << 5) + ((y & 7) << 8) + ((y & 0x38) << 2) + byte_column);
}

// Where the attribute byte of the cell at row (0 to 23) and column (0 to 31) lies.
constexpr std::size_t attribute_offset(int row, int column)
{
    return screen_bitmap_size + std::size_t(32 * row + column);
}

// Every bitmap byte 0 and every attribute blank_attribute.
SpectrumScreen cleared_screen();

// Writes an entry's eight bytes into its cell and its attribute, if it has one, into the cell's
// attribute byte, replacing what was there.
void draw_entry(SpectrumScreen& screen, const ListingEntry& entry);

// How a game completes a listing that keeps only part of a symmetric view (the "Сократить
// спрайты" options): x mirrors a cell at row r to row 23 − r with its eight lines in reverse
// order; y mirrors a cell at column c to column 31 − c with each byte's bits reversed; xy does y,
// then x on the result.
enum class Mirror { none, x, y, xy };

// The entries followed by their mirror images, in the same order; the coordinates are taken as
// written, so a rebased listing is mirrored as it stands.
std::vector<ListingEntry> mirror_completed(std::span<const ListingEntry> entries, Mirror mirror);

// The screen a game draws from the view's bytes on a cleared screen: the entries it reads (the
// first count mod 256 with byte counts, every one with word counts), completed by the mirror, each
// in turn.
SpectrumScreen view_screen(const ListingView& view, Mirror mirror = Mirror::none, CountWidth counts = CountWidth::byte);

}  // namespace korvel
