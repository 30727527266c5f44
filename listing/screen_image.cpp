/*
 * Turns a Spectrum screen buffer into a 256 × 192 RGB32 QImage, each pixel coloured from its
 * cell's attribute through spectrum_colour.
 */
#include "listing/screen_image.h"

namespace korvel {

QRgb spectrum_colour(int colour, bool bright)
{
    const int on = bright ? 255 : 215;
    // Colour 6 (bits 1 and 2) bright gives red and green at 255 and blue at 0, which is yellow.
    return qRgb(colour & 2 ? on : 0, colour & 4 ? on : 0, colour & 1 ? on : 0);
}

QImage screen_image(const SpectrumScreen& screen)
{
    QImage image(256, 192, QImage::Format_RGB32);
    for (int y = 0; y < 192; ++y) {
        // In RGB32 each scan line holds 256 QRgb values, written directly.
        auto* pixels = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int column = 0; column < 32; ++column) {
            const std::uint8_t attribute = screen[attribute_offset(y / 8, column)];
            const bool blank = attribute == blank_attribute;
            const bool bright = attribute & 0x40;
            const QRgb ink = blank ? qRgb(0, 0, 0) : spectrum_colour(attribute & 7, bright);
            const QRgb paper = blank ? qRgb(255, 255, 255) : spectrum_colour((attribute >> 3) & 7, bright);
            const std::uint8_t byte = screen[bitmap_offset(y, column)];
            for (int bit = 0; bit < 8; ++bit)
                pixels[8 * column + bit] = byte & (0x80 >> bit) ? ink : paper;
        }
    }
    return image;
}

}  // namespace korvel
