// Face pictures in the formats korvel-cli takes besides BMP: the same points from every format,
// transparency as background, and every file cut short refused.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>

#include "common/failure.h"
#include "core/core.h"
#include "face/picture_formats.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::read_bytes;
using fixture::write_bytes;

std::string little16(int value)
{
    return {char(value & 0xFF), char(value >> 8 & 0xFF)};
}

// A GIF of up to four colours whose LZW data holds every pixel as a literal code: three bits a
// code, a clear code before every two pixels, so that the code table never grows past its first
// width. The colour at `transparent`, if any, is marked transparent.
std::string gif_file(int width, int height, const std::vector<QRgb>& palette, const std::vector<int>& pixels,
                     int transparent = -1)
{
    std::string file = "GIF89a" + little16(width) + little16(height) + "\x81" + std::string(2, '\0');
    for (int i = 0; i < 4; ++i) {
        const QRgb colour = i < int(palette.size()) ? palette[std::size_t(i)] : 0;
        file += {char(qRed(colour)), char(qGreen(colour)), char(qBlue(colour))};
    }
    if (transparent >= 0)
        file += std::string("\x21\xF9\x04\x01\x00\x00", 6) + char(transparent) + '\0';
    file += "\x2C" + std::string(4, '\0') + little16(width) + little16(height) + '\0' + "\x02";
    std::vector<int> codes;
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        if (i % 2 == 0)
            codes.push_back(4);
        codes.push_back(pixels[i]);
    }
    codes.push_back(5);
    std::string data;
    unsigned bits = 0;
    int held = 0;
    for (const int code : codes) {
        bits |= unsigned(code) << held;
        held += 3;
        for (; held >= 8; held -= 8, bits >>= 8)
            data += char(bits & 0xFF);
    }
    if (held > 0)
        data += char(bits & 0xFF);
    for (std::size_t at = 0; at < data.size(); at += 255) {
        const std::string block = data.substr(at, 255);
        file += char(block.size()) + block;
    }
    return file + '\0' + "\x3B";
}

// An uncompressed true-colour TGA 2.0, top row first, with the footer Qt's decoder asks for. A
// 32-bit picture declares its alpha bits or not.
std::string tga_file(const QImage& image, int bits, bool alpha_bits)
{
    std::string file = std::string("\0\0\x02", 3) + std::string(9, '\0') + little16(image.width())
        + little16(image.height()) + char(bits) + char(0x20 | (alpha_bits ? 8 : 0));
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            file += {char(qBlue(pixel)), char(qGreen(pixel)), char(qRed(pixel))};
            if (bits == 32)
                file += char(qAlpha(pixel));
        }
    }
    return file + std::string(8, '\0') + "TRUEVISION-XFILE." + '\0';
}

std::string written_by_qt(const QImage& image, const char* format, int quality = -1)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    EXPECT_TRUE(writer.write(image)) << format << ": " << writer.errorString().toStdString();
    return bytes.toStdString();
}

std::string progressive_jpeg(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(100);
    writer.setProgressiveScanWrite(true);
    EXPECT_TRUE(writer.write(image));
    return bytes.toStdString();
}

// Six by four, white, with four black pixels: (0, 0), (5, 0), (2, 1) and (3, 3), at least two
// columns apart so that no format smears one into its neighbour's point.
QImage four_dots()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (const QPoint dot : {QPoint(0, 0), QPoint(5, 0), QPoint(2, 1), QPoint(3, 3)})
        image.setPixel(dot, qRgb(0, 0, 0));
    return image;
}
const std::string four_dot_lines = "p 0 0 0\r\np 5 0 0\r\np 2 1 0\r\np 3 3 0\r\n";

// The same picture as text: portable anymaps in their ASCII kinds.
const std::string ascii_pbm = "P1\n6 4\n1 0 0 0 0 1\n0 0 1 0 0 0\n0 0 0 0 0 0\n0 0 0 1 0 0\n";
const std::string ascii_pgm = "P2\n6 4\n255\n0 255 255 255 255 0\n255 255 0 255 255 255\n"
                              "255 255 255 255 255 255\n255 255 255 0 255 255\n";
std::string ascii_ppm()
{
    std::string file = "P3\n6 4\n255\n";
    const QImage image = four_dots();
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            const std::string level = std::to_string(qRed(image.pixel(x, y)));
            file += level + ' ' + level + ' ' + level + '\n';
        }
    }
    return file;
}

std::vector<int> four_dot_indices()
{
    const QImage image = four_dots();
    std::vector<int> indices;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            indices.push_back(image.pixel(x, y) == qRgb(0, 0, 0) ? 1 : 0);
    return indices;
}

struct FormatCase {
    const char* name;
    const char* file_name;
    std::string bytes;
};

// four_dots() in every format, as the programs that write each would.
std::vector<FormatCase> four_dots_in_every_format()
{
    const QImage image = four_dots();
    return {
        {"BMP", "face.bmp", written_by_qt(image, "bmp")},
        {"PNG", "face.png", written_by_qt(image, "png")},
        {"GIF", "face.gif", gif_file(6, 4, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, four_dot_indices())},
        {"JPEG", "face.jpg", written_by_qt(image, "jpeg", 100)},
        {"progressive JPEG", "face.jpg", progressive_jpeg(image)},
        {"PBM", "face.pbm", written_by_qt(image.convertToFormat(QImage::Format_Mono), "pbm")},
        {"PGM", "face.pgm", written_by_qt(image, "pgm")},
        {"PPM", "face.ppm", written_by_qt(image, "ppm")},
        {"ASCII PBM", "face.pbm", ascii_pbm},
        {"ASCII PGM", "face.pgm", ascii_pgm},
        {"ASCII PPM", "face.ppm", ascii_ppm()},
        {"TIFF", "face.tif", written_by_qt(image, "tiff")},
        {"WebP", "face.webp", written_by_qt(image, "webp", 100)},
        {"TGA 24 bits", "face.tga", tga_file(image, 24, false)},
        {"TGA 32 bits", "face.tga", tga_file(image, 32, true)},
    };
}

class PictureFormats : public ::testing::Test {
protected:
    PictureFormats()
    {
        core.work_dir = folder.path();
        for (const ScrollBarId bar : {ScrollBar1, ScrollBar2, ScrollBar3})
            controls.set_position(bar, 128);
    }

    std::filesystem::path picture(const std::string& name, const std::string& bytes)
    {
        write_bytes(folder / name, bytes);
        return folder / name;
    }

    // The point lines of a picture. A face in one row makes the source view that follows fail,
    // but the points are written before it runs; a refused picture leaves the file as it was.
    std::string imported_points(const std::filesystem::path& file)
    {
        write_bytes(folder / "original.txt", "p 7 7 0\r\n");
        try {
            core.import_picture(file, AcceptedPictures::any);
        } catch (const Failure&) {
        }
        return read_bytes(folder / "original.txt");
    }

    fixture::WorkFolder folder;
    ControlValues controls;
    NoProgress progress;
    Core core{controls, progress};
};

TEST_F(PictureFormats, EveryFormatGivesThePointsOfTheSamePicture)
{
    for (const FormatCase& c : four_dots_in_every_format()) {
        EXPECT_EQ(imported_points(picture(c.file_name, c.bytes)), four_dot_lines) << c.name;
        EXPECT_EQ(controls.text(Edit5), QStringLiteral("6")) << c.name;
        EXPECT_EQ(controls.text(Edit6), QStringLiteral("4")) << c.name;
    }
}

// Dark pixels (blue 0x10, green 0x20, red 0x30) with alpha 0, 127, 128 and 255, then a light
// opaque one: with the sliders at 128 the last two dark ones alone are points.
TEST_F(PictureFormats, PixelsWithAlphaBelowHalfAreBackgroundWhateverTheirColour)
{
    QImage image(5, 1, QImage::Format_ARGB32);
    const int alphas[] = {0, 127, 128, 255};
    for (int x = 0; x < 4; ++x)
        image.setPixel(x, 0, qRgba(0x30, 0x20, 0x10, alphas[x]));
    image.setPixel(4, 0, qRgba(0xF0, 0xE0, 0xD0, 255));
    const std::string opaque_dark = "p 2 0 0\r\np 3 0 0\r\n";

    const FormatCase cases[] = {
        {"PNG", "face.png", written_by_qt(image, "png")},
        {"WebP", "face.webp", written_by_qt(image, "webp", 100)},
        {"TIFF", "face.tif", written_by_qt(image, "tiff")},
        {"TGA", "face.tga", tga_file(image, 32, true)},
    };
    for (const FormatCase& c : cases)
        EXPECT_EQ(imported_points(picture(c.file_name, c.bytes)), opaque_dark) << c.name;

    // GIF knows one transparent colour: here the dark one of the first two pixels.
    const std::string gif = gif_file(4, 1, {qRgb(0x30, 0x20, 0x10), qRgb(0x30, 0x20, 0x11), qRgb(255, 255, 255)},
                                     {0, 0, 1, 2}, 0);
    EXPECT_EQ(imported_points(picture("face.gif", gif)), "p 2 0 0\r\n");

    // A TGA whose header declares no alpha bits is opaque whatever its fourth bytes hold.
    EXPECT_EQ(imported_points(picture("face.tga", tga_file(image, 32, false))), "p 0 0 0\r\np 1 0 0\r\n" + opaque_dark);
}

// Every cut of each file, from its first byte to one before its last, is refused by name and
// keeps the pixels of the picture before. An ASCII anymap is cut only before its last number: a
// number cut short is still a number, and nothing in the format tells the two apart.
TEST_F(PictureFormats, EveryFileCutShortIsRefused)
{
    PictureImport import;
    for (const FormatCase& c : four_dots_in_every_format()) {
        const std::filesystem::path file = folder / c.file_name;
        import.load_picture(picture(c.file_name, c.bytes), AcceptedPictures::any);
        const std::string pixels(import.pixels().begin(), import.pixels().end());
        const bool ascii = std::string(c.name).rfind("ASCII", 0) == 0;
        const std::size_t last_number = c.bytes.find_last_of(" \n", c.bytes.find_last_not_of(" \n")) + 1;
        const std::size_t longest_cut = ascii ? last_number : c.bytes.size() - 1;
        for (std::size_t size = 1; size <= longest_cut; ++size) {
            // A new file each time: ext4 puts a file truncated and written again on the disk when
            // it is closed, which would make each cut wait for the disk.
            std::filesystem::remove(file);
            write_bytes(file, c.bytes.substr(0, size));
            try {
                import.load_picture(file, AcceptedPictures::any);
                ADD_FAILURE() << c.name << " cut to " << size << " of " << c.bytes.size() << " bytes was taken";
            } catch (const Failure& failure) {
                EXPECT_NE(std::string(failure.what()).find("«" + file.string() + "»"), std::string::npos)
                    << failure.what();
            }
            ASSERT_EQ(std::string(import.pixels().begin(), import.pixels().end()), pixels) << c.name;
        }
    }
}

// PNG, GIF and JPEG end with a marker, which a file cut there lacks although Qt decodes it whole.
TEST_F(PictureFormats, AFileWithoutItsEndMarkerIsCalledCutShort)
{
    const QImage image = four_dots();
    const struct {
        const char* name;
        std::string bytes;
        std::size_t marker;
    } cases[] = {
        {"PNG", written_by_qt(image, "png"), 12},
        {"GIF", gif_file(6, 4, {qRgb(255, 255, 255), qRgb(0, 0, 0)}, four_dot_indices()), 1},
        {"JPEG", written_by_qt(image, "jpeg", 100), 2},
    };
    for (const auto& c : cases) {
        const std::filesystem::path file = picture("face", c.bytes.substr(0, c.bytes.size() - c.marker));
        try {
            core.import_picture(file, AcceptedPictures::any);
            ADD_FAILURE() << c.name;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), "Файл «" + file.string() + "» не читается как рисунок " + c.name
                                                       + ": файл обрывается раньше конца данных рисунка.");
        }
    }
}

TEST_F(PictureFormats, FormatsAreKnownByContentsAndTgaByItsExtension)
{
    const std::string tga = tga_file(four_dots(), 24, false);
    const std::string png = written_by_qt(four_dots(), "png");
    QImage large(501, 400, QImage::Format_Mono);
    large.fill(0);
    EXPECT_EQ(picture_format(png, "face.tga"), PictureFormat::png);
    EXPECT_EQ(picture_format(tga, "FACE.TGA"), PictureFormat::tga);
    EXPECT_EQ(picture_format(tga, "face.dat"), std::nullopt);
    EXPECT_EQ(imported_points(picture("renamed.tga", png)), four_dot_lines);

    write_bytes(folder / "original.txt", "p 7 7 0\r\n");
    std::filesystem::remove(folder / "source.txt");
    const struct {
        std::filesystem::path file;
        std::string message;
    } refused[] = {
        {picture("face.dat", tga),
         "Файл «" + (folder / "face.dat").string()
             + "» не читается как рисунок: его формат не распознан. Принимаются рисунки BMP, PNG, GIF, JPEG, "
               "PBM/PGM/PPM, TIFF, WebP, TGA (TGA — по расширению .tga)."},
        {picture("large.png", written_by_qt(large, "png")),
         "Рисунок «" + (folder / "large.png").string() + "» размером 501×400 (200400 точек) больше предела в 200000 "
                                                         "точек."},
        {picture("old.tga", tga.substr(0, tga.size() - 26)),
         "Файл «" + (folder / "old.tga").string()
             + "» не читается как рисунок TGA: заголовок не распознан (он повреждён или точки хранятся неизвестным "
               "способом); Qt читает только TGA версии 2.0, с подписью TRUEVISION-XFILE в конце."},
    };
    for (const auto& c : refused) {
        try {
            core.import_picture(c.file, AcceptedPictures::any);
            ADD_FAILURE() << c.file;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()), c.message);
        }
        EXPECT_EQ(read_bytes(folder / "original.txt"), "p 7 7 0\r\n");
        EXPECT_FALSE(std::filesystem::exists(folder / "source.txt"));
    }

    // The window's dialog offers BMP files: the import it runs takes nothing else.
    EXPECT_THROW(core.import_picture(folder / "renamed.tga"), Failure);
}

}  // namespace
}  // namespace korvel
