#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace korvel {

// The picture formats a face may come in on the command line.
enum class PictureFormat { bmp, png, gif, jpeg, pnm, tiff, webp, tga };

struct PictureFormatName {
    PictureFormat format;
    const char* decoder;  // the name Qt's image reader knows it by
    const char* name;     // as messages name it
};

extern const std::span<const PictureFormatName> picture_formats;

// The format's row of picture_formats.
const PictureFormatName& picture_format_name(PictureFormat format);

// The format of a picture file by its first bytes, whatever its name says; TGA, which has no
// signature, by the extension ".tga" of a file that no other format claims.
std::optional<PictureFormat> picture_format(std::string_view bytes, const std::filesystem::path& file);

// Whether the bytes of a JPEG, GIF, PNG or TGA picture, which Qt may read without an error when
// cut short, reach the end their format marks; true for the other formats.
bool reaches_end(PictureFormat format, std::string_view bytes);

}  // namespace korvel
