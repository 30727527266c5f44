#pragma once

#include <QImage>

#include "listing/spectrum_screen.h"

namespace korvel {

// A colour of the Spectrum's palette: colour number 0 to 7 has blue in bit 0, red in bit 1 and
// green in bit 2; each component present is 215, or 255 when bright; absent ones are 0.
QRgb spectrum_colour(int colour, bool bright);

// The screen as a 256 × 192 picture: a set bit in ink, a clear one in paper, from the cell's
// attribute (ink bits 0–2, paper bits 3–5, bright bit 6; flashing is not shown). A cell whose
// attribute is blank_attribute, which is every cell of a listing without attribute values, is
// black on pure white, as the preview shows it.
QImage screen_image(const SpectrumScreen& screen);

}  // namespace korvel
