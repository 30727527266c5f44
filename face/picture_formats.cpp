#include "face/picture_formats.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <string>

#include "common/output_file.h"

namespace korvel {

namespace {

constexpr PictureFormatName format_names[] = {
    {PictureFormat::bmp, "bmp", "BMP"},
    {PictureFormat::png, "png", "PNG"},
    {PictureFormat::gif, "gif", "GIF"},
    {PictureFormat::jpeg, "jpeg", "JPEG"},
    // Qt's one decoder of the portable anymaps reads all six kinds whichever of its names it is
    // asked by.
    {PictureFormat::pnm, "ppm", "PBM/PGM/PPM"},
    {PictureFormat::tiff, "tiff", "TIFF"},
    {PictureFormat::webp, "webp", "WebP"},
    {PictureFormat::tga, "tga", "TGA"},
};

bool starts_with(std::string_view bytes, std::string_view prefix)
{
    return bytes.substr(0, prefix.size()) == prefix;
}

std::uint8_t byte_at(std::string_view bytes, std::size_t at)
{
    return std::uint8_t(bytes[at]);
}

std::uint32_t big_endian32(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(byte_at(bytes, at)) << 24 | std::uint32_t(byte_at(bytes, at + 1)) << 16
        | std::uint32_t(byte_at(bytes, at + 2)) << 8 | byte_at(bytes, at + 3);
}

std::uint32_t little_endian16(std::string_view bytes, std::size_t at)
{
    return std::uint32_t(byte_at(bytes, at)) | std::uint32_t(byte_at(bytes, at + 1)) << 8;
}

// Chunks of a length, a type, the data and a CRC, from the signature on, up to IEND.
bool png_reaches_end(std::string_view bytes)
{
    std::size_t at = 8;
    while (bytes.size() - at >= 12) {
        const std::uint64_t length = big_endian32(bytes, at);
        if (length > bytes.size() - at - 12)
            return false;
        if (bytes.substr(at + 4, 4) == "IEND")
            return true;
        at += 12 + length;
    }
    return false;
}

// Sub-blocks, each a length byte and that many bytes, up to the empty one; answers the position
// after it, or npos where the bytes end first.
std::size_t skip_gif_sub_blocks(std::string_view bytes, std::size_t at)
{
    while (at < bytes.size()) {
        const std::size_t length = byte_at(bytes, at);
        ++at;
        if (length == 0)
            return at;
        at += length;
    }
    return std::string_view::npos;
}

// The header and screen descriptor, then extensions and images up to the trailer byte 0x3B.
bool gif_reaches_end(std::string_view bytes)
{
    const auto colour_table_size = [](std::uint8_t packed) {
        return packed & 0x80 ? std::size_t(3) << ((packed & 7) + 1) : 0;
    };
    if (bytes.size() < 13)
        return false;
    std::size_t at = 13 + colour_table_size(byte_at(bytes, 10));
    while (at < bytes.size()) {
        const std::uint8_t introducer = byte_at(bytes, at);
        if (introducer == 0x3B)
            return true;
        if (introducer == 0x21) {  // an extension: its label, then its sub-blocks
            at = skip_gif_sub_blocks(bytes, at + 2);
        } else if (introducer == 0x2C) {  // an image: descriptor, colour table, code size, data
            if (bytes.size() - at < 10)
                return false;
            at = skip_gif_sub_blocks(bytes, at + 10 + colour_table_size(byte_at(bytes, at + 9)) + 1);
        } else {
            return false;
        }
        if (at == std::string_view::npos)
            return false;
    }
    return false;
}

// Marker segments from SOI on, each scan's entropy-coded data skipped, up to EOI. Inside the
// coded data 0xFF comes only before a stuffed 0x00 or a restart marker, so the next other marker
// ends the scan; an EOI inside an embedded thumbnail lies within its APP segment and is skipped
// with it.
bool jpeg_reaches_end(std::string_view bytes)
{
    const auto is_restart = [](std::uint8_t marker) { return marker >= 0xD0 && marker <= 0xD7; };
    std::size_t at = 2;
    while (true) {
        if (at >= bytes.size() || byte_at(bytes, at) != 0xFF)
            return false;
        while (at < bytes.size() && byte_at(bytes, at) == 0xFF)  // fill bytes before a marker
            ++at;
        if (at >= bytes.size())
            return false;
        const std::uint8_t marker = byte_at(bytes, at++);
        if (marker == 0xD9)
            return true;
        if (is_restart(marker) || marker == 0x01)  // markers without a length
            continue;
        if (bytes.size() - at < 2)
            return false;
        const std::size_t length = std::size_t(byte_at(bytes, at)) << 8 | byte_at(bytes, at + 1);
        if (length < 2 || length > bytes.size() - at)
            return false;
        at += length;
        if (marker != 0xDA)
            continue;
        while (at + 1 < bytes.size()) {
            if (byte_at(bytes, at) != 0xFF) {
                ++at;
                continue;
            }
            const std::uint8_t next = byte_at(bytes, at + 1);
            if (next == 0x00 || is_restart(next))
                at += 2;
            else if (next == 0xFF)
                ++at;
            else
                break;
        }
        if (at + 1 >= bytes.size())
            return false;
    }
}

// The header, the image ID, the colour map and the pixel data of an uncompressed picture, before
// the 26-byte footer of a TGA 2.0 file.
bool tga_reaches_end(std::string_view bytes)
{
    constexpr std::size_t header = 18;
    constexpr std::size_t footer = 26;
    if (bytes.size() < header + footer)
        return false;
    const std::uint64_t id_length = byte_at(bytes, 0);
    const std::uint64_t map_entries = little_endian16(bytes, 5);
    const std::uint64_t map_entry_bytes = (byte_at(bytes, 7) + 7u) / 8;
    const std::uint64_t map_bytes = byte_at(bytes, 1) == 1 ? map_entries * map_entry_bytes : 0;
    const std::uint64_t pixel_bytes =
        std::uint64_t(little_endian16(bytes, 12)) * little_endian16(bytes, 14) * ((byte_at(bytes, 16) + 7u) / 8);
    return header + id_length + map_bytes + pixel_bytes + footer <= bytes.size();
}

}  // namespace

const std::span<const PictureFormatName> picture_formats = format_names;

const PictureFormatName& picture_format_name(PictureFormat format)
{
    return *std::find_if(std::begin(format_names), std::end(format_names),
                         [format](const PictureFormatName& name) { return name.format == format; });
}

std::optional<PictureFormat> picture_format(std::string_view bytes, const std::filesystem::path& file)
{
    if (starts_with(bytes, "BM"))
        return PictureFormat::bmp;
    if (starts_with(bytes, "\x89PNG\r\n\x1A\n"))
        return PictureFormat::png;
    if (starts_with(bytes, "GIF87a") || starts_with(bytes, "GIF89a"))
        return PictureFormat::gif;
    if (starts_with(bytes, "\xFF\xD8\xFF"))
        return PictureFormat::jpeg;
    if (bytes.size() >= 3 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6'
        && std::isspace(static_cast<unsigned char>(bytes[2])))
        return PictureFormat::pnm;
    if (starts_with(bytes, std::string_view("II*\0", 4)) || starts_with(bytes, std::string_view("MM\0*", 4)))
        return PictureFormat::tiff;
    if (starts_with(bytes, "RIFF") && bytes.size() >= 12 && bytes.substr(8, 4) == "WEBP")
        return PictureFormat::webp;
    if (lower_case_extension(file) == ".tga")
        return PictureFormat::tga;
    return std::nullopt;
}

bool reaches_end(PictureFormat format, std::string_view bytes)
{
    switch (format) {
    case PictureFormat::png:
        return png_reaches_end(bytes);
    case PictureFormat::gif:
        return gif_reaches_end(bytes);
    case PictureFormat::jpeg:
        return jpeg_reaches_end(bytes);
    case PictureFormat::tga:
        return tga_reaches_end(bytes);
    default:
        return true;
    }
}

}  // namespace korvel
