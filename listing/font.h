#pragma once

#include <QImage>

#include <cstdint>
#include <span>
#include <string_view>

namespace korvel {

inline constexpr int glyph_size = 8;

// The glyph of a printable ASCII character from the program's 8 × 8 font (listing/font8x8.asm):
// eight bytes, top line first, bit 7 the leftmost pixel. Other characters get the glyph of '?'.
std::span<const std::uint8_t, 8> glyph(char c);

// Draws the text's set glyph pixels in the colour, the first glyph's top left corner at (x, y),
// eight pixels a character; what falls outside the image is left out.
void draw_text(QImage& image, int x, int y, std::string_view text, QRgb colour);

}  // namespace korvel
