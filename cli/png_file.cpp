/*
 * Encodes the image as PNG into memory, then writes the finished bytes with a single save_file
 * call.
 */
#include "cli/png_file.h"

#include <QBuffer>
#include <QImageWriter>

#include "common/output_file.h"

namespace korvel {

void save_png(const QImage& image, const std::filesystem::path& path)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    // A failed encode ends here, before save_file runs, so the file on disk stays untouched.
    if (!writer.write(image))
        file_failure(FileAction::write, path, writer.errorString());
    save_file(path, std::string_view(png.constData(), std::size_t(png.size())));
}

}  // namespace korvel
