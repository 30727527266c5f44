#pragma once

#include <QByteArray>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

class QImage;

namespace korvel {

// Most pixels a face picture may have.
constexpr std::int32_t pixel_capacity = 200'000;

struct PictureSize {
    std::int32_t width = 0;
    std::int32_t height = 0;
};

// Which pictures an import takes.
enum class AcceptedPictures {
    // BMP alone, whatever else the decoders could make of the file: the window's dialog offers
    // BMP pictures only.
    bmp,
    // Every format of picture_formats, known by the file's contents (korvel-cli).
    any,
};

// The positions of the three sliders, compared with a pixel's first, second and third byte.
struct Thresholds {
    int first = 255;
    int second = 255;
    int third = 255;
};

// The face picture turned into point lines: every pixel with a colour byte below its slider's
// position is a point of the face.
class PictureImport {
public:
    // Decodes the picture file into pixel_buffer and pixel_total and answers the picture's size.
    // A BMP of any depth the decoder knows (1, 4 and 8 bits with a palette, RLE, 16, 24 and 32
    // bits, stored bottom-up or top-down) is converted to 24 bits first, its alpha ignored; a
    // 24-bit picture keeps the bytes of its file. A picture of another format keeps the blue,
    // green and red bytes of each pixel, except that a pixel whose alpha is below 128 becomes
    // white, which no threshold takes for a point. A file that is not a readable picture of an
    // accepted format, that is cut short, or a picture of more than pixel_capacity pixels, ends
    // with a Failure naming the file and leaves the pixels of the last picture as they were.
    PictureSize load_picture(const std::filesystem::path& picture, AcceptedPictures accepted = AcceptedPictures::bmp);
    // The same from the file's bytes in memory, which the path only names in messages.
    PictureSize load_picture(const QByteArray& bytes, const std::filesystem::path& picture,
                            AcceptedPictures accepted = AcceptedPictures::bmp);

    // The point file's lines for the last picture loaded, width pixels wide: "p x y 0" for every
    // pixel with a byte below its threshold, row by row from the top, left to right within a row.
    std::string point_lines(std::int32_t width, const Thresholds& thresholds) const;

    // The last picture's pixels, three bytes each in the order a 24-bit BMP row stores them (blue,
    // green, red), rows top row first with nothing between them.
    std::span<const std::uint8_t> pixels() const
    {
        return std::span(pixel_buffer_).first(std::size_t(pixel_total_) * 3);
    }

private:
    PictureSize take_pixels(const QImage& picture);

    // Grows to what a picture needs, never shrinks.
    std::vector<std::uint8_t> pixel_buffer_;
    // Width × height of the last picture loaded.
    std::int32_t pixel_total_ = 0;
};

}  // namespace korvel
