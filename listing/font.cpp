/*
 * Draws text on a QImage in the program's 8 × 8 font. glyph finds a character's eight bytes in the
 * assembled font table, and draw_text walks the string, setting each glyph's set bits and moving
 * eight pixels right for each character.
 */
#include "listing/font.h"

#include "assembled/font8x8.h"

namespace korvel {

namespace {
constexpr char first_glyph = ' ';
constexpr char last_glyph = '~';
}  // namespace

std::span<const std::uint8_t, 8> glyph(char c)
{
    // This also catches bytes 0x80 and above where char is signed, since they compare below the
    // space.
    if (c < first_glyph || c > last_glyph)
        c = '?';
    // The table starts at the space, so '!' begins at byte 8 and '~' at byte 752.
    return assembled::font8x8().subspan(std::size_t(c - first_glyph) * glyph_size).first<glyph_size>();
}

void draw_text(QImage& image, int x, int y, std::string_view text, QRgb colour)
{
    for (const char c : text) {
        const std::span<const std::uint8_t, 8> lines = glyph(c);
        for (int line = 0; line < glyph_size; ++line)
            for (int bit = 0; bit < glyph_size; ++bit)
                if ((lines[std::size_t(line)] & (0x80 >> bit)) && image.valid(x + bit, y + line))
                    image.setPixel(x + bit, y + line, colour);
        x += glyph_size;
    }
}

}  // namespace korvel
