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

const PictureFormatName& picture_format_name(PictureFormat format);

// The format of a picture file by its first bytes, whatever its name says; TGA, which has no
// signature, by the extension ".tga" of a file that no other format claims.
std::optional<PictureFormat> picture_format(std::string_view bytes, const std::filesystem::path& file);

// Whether the bytes of a picture hold everything up to the end that its format marks. Qt's
// decoders hand back a picture without an error from some files cut short: a JPEG whose scan
// breaks off (libjpeg fills the rest with grey), a GIF cut anywhere after the start of its first
// image, a PNG cut inside its closing IEND chunk. For those formats this follows the file's own
// structure to its end marker. A TGA cut short loses the footer without which Qt reads no TGA;
// this checks that the pixel data its header promises lies before that footer. The decoders of
// the other formats (PBM/PGM/PPM, TIFF, WebP) refuse a cut file themselves, and a BMP is checked
// as it is read.
bool reaches_end(PictureFormat format, std::string_view bytes);

}  // namespace korvel
