#include "face/bitmap_import.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "common/failure.h"
#include "common/output_file.h"
#include "face/point_file.h"

namespace korvel {

namespace {

// The BMP decoder stops quietly where a truncated file ends and hands back a picture whose
// remaining rows were never read. This device, a file or the bytes of one in memory, notes every
// read that comes back short, so that such a picture is refused rather than turned into points
// from whatever memory held.
template <typename Device>
class PictureBytes : public Device {
public:
    using Device::Device;

    bool ran_short() const { return ran_short_; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 got = Device::readData(data, size);
        if (got < size)
            ran_short_ = true;
        return got;
    }

private:
    bool ran_short_ = false;
};

[[noreturn]] void unreadable(const std::filesystem::path& picture, const char* reason)
{
    throw Failure(QStringLiteral("Файл «%1» не читается как рисунок BMP: %2.")
                      .arg(display_name(picture), QString::fromUtf8(reason)));
}

void refuse_if_too_large(const std::filesystem::path& picture, std::int64_t width, std::int64_t height)
{
    const std::int64_t pixels = width * height;
    if (pixels > pixel_capacity)
        throw Failure(QStringLiteral("Рисунок «%1» размером %2×%3 (%4 точек) больше предела в %5 точек.")
                          .arg(display_name(picture))
                          .arg(width)
                          .arg(height)
                          .arg(pixels)
                          .arg(pixel_capacity));
}

// Decodes the picture from the device, open for reading unbuffered, so that every read of the
// decoder reaches readData with the size it asked for; the path names it in messages.
template <typename Device>
QImage read_bmp(PictureBytes<Device>& file, const std::filesystem::path& picture)
{
    // The user picks a BMP file, so its contents must be a BMP whatever else the decoders could
    // make of them: a PNG renamed .bmp is refused, not decoded.
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);

    // The size comes from the header alone, before any pixel is decoded; the decoder gives a
    // picture stored top row first the negative height that its header holds.
    const QSize stored = reader.size();
    if (stored.width() <= 0)
        unreadable(picture, "заголовок не распознан (это не BMP, заголовок повреждён или точки "
                            "хранятся неизвестным способом)");
    refuse_if_too_large(picture, stored.width(), std::abs(std::int64_t(stored.height())));

    QImage image;
    const bool decoded = reader.read(&image);
    if constexpr (std::is_base_of_v<QFileDevice, Device>) {
        if (file.error() != QFileDevice::NoError)
            file_failure("прочитать", picture, file.errorString());
    }
    if (file.ran_short())
        unreadable(picture, "файл обрывается раньше конца данных рисунка");
    if (!decoded)
        unreadable(picture, "данные рисунка повреждены");
    return image;
}

}  // namespace

PictureSize BitmapImport::load_bitmap(const std::filesystem::path& picture)
{
    PictureBytes<QFile> file(qt_file_name(picture));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        file_failure("открыть", picture, file.errorString());
    return take_pixels(read_bmp(file, picture));
}

PictureSize BitmapImport::load_bitmap(const QByteArray& bytes, const std::filesystem::path& picture)
{
    PictureBytes<QBuffer> buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    return take_pixels(read_bmp(buffer, picture));
}

PictureSize BitmapImport::take_pixels(const QImage& picture)
{
    // Whatever its depth, the picture becomes 24-bit rows: blue, green and red bytes, as a 24-bit
    // BMP stores a pixel and as the sliders are compared with them.
    const QImage rows = picture.convertToFormat(QImage::Format_BGR888);
    const PictureSize size{rows.width(), rows.height()};
    const std::size_t row_bytes = std::size_t(size.width) * 3;
    if (pixel_buffer_.size() < row_bytes * std::size_t(size.height))
        pixel_buffer_.resize(row_bytes * std::size_t(size.height));
    pixel_total_ = 0;
    for (int r = 0; r < size.height; ++r) {
        std::memcpy(pixel_buffer_.data() + std::size_t(pixel_total_) * 3, rows.constScanLine(r), row_bytes);
        pixel_total_ += size.width;
    }
    return size;
}

std::string BitmapImport::point_lines(std::int32_t width, const Thresholds& thresholds) const
{
    std::string lines;
    for (std::int32_t k = 0; k < pixel_total_; ++k) {
        const std::uint8_t* pixel = pixel_buffer_.data() + std::size_t(k) * 3;
        if (pixel[0] < thresholds.first || pixel[1] < thresholds.second || pixel[2] < thresholds.third)
            append_point_line(lines, {'p', k % width, k / width, 0});
    }
    return lines;
}

}  // namespace korvel
