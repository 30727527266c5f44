#pragma once

#include <QImage>

#include <filesystem>

namespace korvel {

// Writes a picture (the preview, a view, a sheet) as a PNG file, replacing the file only once the whole image is written; a
// file that cannot be written is a Failure naming it.
void save_png(const QImage& image, const std::filesystem::path& path);

}  // namespace korvel
