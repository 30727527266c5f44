#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "common/controls.h"

namespace korvel {

// Most pixels a face picture may have.
constexpr std::int32_t pixel_capacity = 200'000;

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// The face picture turned into point lines: every pixel with a colour byte below its slider's
// position is a point of the face.
class BitmapImport {
public:
    explicit BitmapImport(const Controls& settings) : settings_(settings) {}

    // Pixel k at bytes 3k to 3k + 2, in the order a 24-bit BMP row stores them (blue, green, red),
    // rows top row first with nothing between them. Grows to what a picture needs, never shrinks.
    std::vector<std::uint8_t> pixel_buffer;
    // Width × height of the last picture loaded.
    std::int32_t pixel_total = 0;

    // Decodes the BMP file into pixel_buffer and pixel_total and answers the picture's size. Any
    // depth the decoder knows (1, 4 and 8 bits with a palette, RLE, 16, 24 and 32 bits, stored
    // bottom-up or top-down) is converted to 24 bits first; a 24-bit picture keeps the bytes of
    // its file. A file that is no readable BMP, or a picture of more than pixel_capacity pixels,
    // ends with a Failure naming the file and leaves both members as they were.
    PictureSize load_bitmap(const std::filesystem::path& picture);

    // The point file's lines for the picture in pixel_buffer, width pixels wide: "p x y 0" for
    // every point pixel, row by row from the top, left to right within a row.
    std::string point_lines(std::int32_t width) const;

private:
    const Controls& settings_;
};

}  // namespace korvel
