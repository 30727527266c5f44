#include "face/picture_import.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QStringList>

#include <cstdlib>
#include <cstring>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "face/picture_formats.h"
#include "face/point_file.h"

namespace korvel {

namespace {

// The BMP decoder stops quietly where a truncated file ends and hands back a picture whose
// remaining rows were never read. It reads exactly what it needs, so this device notes every
// read that comes back short, and such a picture is refused rather than turned into points from
// whatever memory held.
class PictureBytes : public QBuffer {
public:
    explicit PictureBytes(const QByteArray& bytes) : QBuffer()
    {
        setData(bytes);
        // Unbuffered, so that every read of the decoder reaches readData with the size it asked for.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool ran_short() const { return ran_short_; }

protected:
    qint64 readData(char* data, qint64 size) override
    {
        const qint64 got = QBuffer::readData(data, size);
        if (got < size)
            ran_short_ = true;
        return got;
    }

private:
    bool ran_short_ = false;
};

// Qt's TGA decoder reads nothing of a file without the footer of version 2.0, which is also what
// a TGA cut short loses, so a refused TGA names that.
[[noreturn]] void unreadable(const std::filesystem::path& picture, PictureFormat format, const QString& reason)
{
    const QString tga_note = format == PictureFormat::tga
        ? Text::tr("; Qt читает только TGA версии 2.0, с подписью TRUEVISION-XFILE в конце")
        : QString();
    throw Failure(Text::tr("Файл «%1» не читается как рисунок %2: %3%4.")
                      .arg(display_name(picture), QString::fromUtf8(picture_format_name(format).name), reason, tga_note));
}

void refuse_if_too_large(const std::filesystem::path& picture, std::int64_t width, std::int64_t height)
{
    const std::int64_t pixels = width * height;
    if (pixels > pixel_capacity)
        throw Failure(Text::tr("Рисунок «%1» размером %2×%3 (%4 точек) больше предела в %5 точек.")
                          .arg(display_name(picture))
                          .arg(width)
                          .arg(height)
                          .arg(pixels)
                          .arg(pixel_capacity));
}

PictureFormat accepted_format(const std::filesystem::path& picture, const QByteArray& bytes, AcceptedPictures accepted)
{
    const std::optional<PictureFormat> format =
        picture_format(std::string_view(bytes.constData(), std::size_t(bytes.size())), picture);
    // The user picks a BMP file in the window, so its contents must be a BMP: a PNG renamed .bmp
    // is refused, not decoded.
    if (accepted == AcceptedPictures::bmp && format != PictureFormat::bmp)
        unreadable(picture, PictureFormat::bmp,
                   Text::tr("заголовок не распознан (это не BMP, заголовок повреждён или точки хранятся "
                            "неизвестным способом)"));
    if (!format) {
        QStringList names;
        for (const PictureFormatName& name : picture_formats)
            names << QString::fromUtf8(name.name);
        throw Failure(Text::tr("Файл «%1» не читается как рисунок: его формат не распознан. Принимаются "
                               "рисунки %2 (TGA — по расширению .tga).")
                          .arg(display_name(picture), names.join(QStringLiteral(", "))));
    }
    return *format;
}

// A TGA whose header declares no alpha bits keeps whatever its writer left in the fourth byte of
// a 32-bit pixel or the top bit of a 16-bit one, which Qt's decoder reads as alpha all the same.
bool tga_without_alpha(const QByteArray& bytes)
{
    return bytes.size() > 17 && (bytes[17] & 0x0F) == 0;
}

// The picture as rows of blue, green and red bytes, top row first. Pixels that the format makes
// transparent (alpha below 128) become white: a threshold is at most 255 and a byte must lie
// strictly below it, so a white pixel is never a point.
QImage judged_rows(const QImage& image, PictureFormat format, const QByteArray& bytes)
{
    const bool alpha_counts = format != PictureFormat::bmp && image.hasAlphaChannel()
        && !(format == PictureFormat::tga && tga_without_alpha(bytes));
    if (!alpha_counts)
        return image.convertToFormat(QImage::Format_BGR888);
    // Unpremultiplied, so that an opaque enough pixel keeps the colour bytes its file holds.
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QImage rows(argb.size(), QImage::Format_BGR888);
    for (int y = 0; y < argb.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
        std::uint8_t* out = rows.scanLine(y);
        for (int x = 0; x < argb.width(); ++x, out += 3) {
            const bool background = qAlpha(in[x]) < 128;
            out[0] = background ? 255 : std::uint8_t(qBlue(in[x]));
            out[1] = background ? 255 : std::uint8_t(qGreen(in[x]));
            out[2] = background ? 255 : std::uint8_t(qRed(in[x]));
        }
    }
    return rows;
}

// The format the first bytes of the picture show, one that this Qt decodes.
PictureFormat readable_format(const std::filesystem::path& picture, const QByteArray& first_bytes,
                              AcceptedPictures accepted)
{
    const PictureFormat format = accepted_format(picture, first_bytes, accepted);
    const PictureFormatName& name = picture_format_name(format);
    // The plugins are found once per process.
    static const QList<QByteArray> decoders = QImageReader::supportedImageFormats();
    if (!decoders.contains(name.decoder))
        throw Failure(Text::tr("Файл «%1» — рисунок %2, а этот формат Qt здесь не читает: нужен пакет "
                               "qt6-image-formats-plugins.")
                          .arg(display_name(picture), QString::fromUtf8(name.name)));
    return format;
}

// Refuses a picture whose header is unreadable or promises too many pixels, from the header alone.
void check_header(QIODevice& device, const std::filesystem::path& picture, PictureFormat format)
{
    QImageReader header(&device, picture_format_name(format).decoder);
    header.setAutoDetectImageFormat(false);
    // The BMP decoder gives a picture stored top row first the negative height of its header.
    const QSize stored = header.size();
    if (stored.width() <= 0)
        unreadable(picture, format,
                   Text::tr("заголовок не распознан (он повреждён или точки хранятся неизвестным способом)"));
    refuse_if_too_large(picture, stored.width(), std::abs(std::int64_t(stored.height())));
}

// The whole picture, decoded from all the bytes of its file.
QImage decode_picture(const QByteArray& bytes, const std::filesystem::path& picture, PictureFormat format)
{
    const QString cut_short = Text::tr("файл обрывается раньше конца данных рисунка");
    if (!reaches_end(format, std::string_view(bytes.constData(), std::size_t(bytes.size()))))
        unreadable(picture, format, cut_short);
    PictureBytes device(bytes);
    QImageReader reader(&device, picture_format_name(format).decoder);
    reader.setAutoDetectImageFormat(false);
    QImage image;
    const bool decoded = reader.read(&image);
    // Other decoders read ahead in blocks, which come back short at the end of any file.
    if (format == PictureFormat::bmp && device.ran_short())
        unreadable(picture, format, cut_short);
    if (!decoded)
        unreadable(picture, format, Text::tr("данные рисунка повреждены или обрываются"));
    // A header may promise one size and the data hold another.
    refuse_if_too_large(picture, image.width(), image.height());
    return judged_rows(image, format, bytes);
}

QImage read_picture(const std::filesystem::path& picture, AcceptedPictures accepted)
{
    QFile file(qt_file_name(picture));
    if (!file.open(QIODevice::ReadOnly))
        file_failure(FileAction::open, picture, file.errorString());
    // The first bytes tell the format and the header the size, so that a file of another kind or
    // a picture too large is refused before the whole file is read.
    const PictureFormat format = readable_format(picture, file.peek(16), accepted);
    check_header(file, picture, format);
    if (!file.seek(0))
        file_failure(FileAction::read, picture, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        file_failure(FileAction::read, picture, file.errorString());
    return decode_picture(bytes, picture, format);
}

QImage read_picture(const QByteArray& bytes, const std::filesystem::path& picture, AcceptedPictures accepted)
{
    const PictureFormat format = readable_format(picture, bytes.left(16), accepted);
    PictureBytes header(bytes);
    check_header(header, picture, format);
    return decode_picture(bytes, picture, format);
}

}  // namespace

PictureSize PictureImport::load_picture(const std::filesystem::path& picture, AcceptedPictures accepted)
{
    return take_pixels(read_picture(picture, accepted));
}

PictureSize PictureImport::load_picture(const QByteArray& bytes, const std::filesystem::path& picture,
                                      AcceptedPictures accepted)
{
    return take_pixels(read_picture(bytes, picture, accepted));
}

PictureSize PictureImport::take_pixels(const QImage& rows)
{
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

std::string PictureImport::point_lines(std::int32_t width, const Thresholds& thresholds) const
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
