#include <gtest/gtest.h>

#include <QImage>

#include "common/failure.h"
#include "core/core.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::read_bytes;
using fixture::write_bytes;

void put16(std::string& out, std::uint16_t value)
{
    out += char(value & 0xFF);
    out += char(value >> 8);
}

void put32(std::string& out, std::uint32_t value)
{
    put16(out, std::uint16_t(value & 0xFFFF));
    put16(out, std::uint16_t(value >> 16));
}

// A BMP file with a 40-byte information header. The palette is given as its stored entries of
// blue, green, red and 0; the pixel data as the file stores it, padding and all.
std::string bmp_file(std::int32_t width, std::int32_t height, std::uint16_t bits, std::uint32_t compression,
                     const std::string& palette, const std::string& pixels)
{
    const std::uint32_t data_offset = 14 + 40 + std::uint32_t(palette.size());
    std::string file = "BM";
    put32(file, data_offset + std::uint32_t(pixels.size()));
    put32(file, 0);
    put32(file, data_offset);
    put32(file, 40);
    put32(file, std::uint32_t(width));
    put32(file, std::uint32_t(height));
    put16(file, 1);
    put16(file, bits);
    put32(file, compression);
    put32(file, std::uint32_t(pixels.size()));
    put32(file, 2835);
    put32(file, 2835);
    put32(file, std::uint32_t(palette.size() / 4));
    put32(file, 0);
    return file + palette + pixels;
}

std::string bmp24(std::int32_t width, std::int32_t height, const std::string& pixels)
{
    return bmp_file(width, height, 24, 0, "", pixels);
}

// Pixels as a 24-bit file stores them: blue, green, red.
const std::string white = "\xFF\xFF\xFF";
const std::string dark = "\x10\x20\x30";
const std::string row_padding(3, '\0');

// Three pixels wide, so each stored row of 9 bytes is padded to 12. Top row: white, dark, white;
// bottom row: dark, white, dark.
const std::string top_row = white + dark + white;
const std::string bottom_row = dark + white + dark;
const std::string three_by_two_bottom_up = bmp24(3, 2, bottom_row + row_padding + top_row + row_padding);
const std::string three_by_two_lines = "p 1 0 0\r\np 0 1 0\r\np 2 1 0\r\n";

// "; всего: N байт" in Windows-1251.
std::string total_line(int total)
{
    return "\x3B\x20\xE2\xF1\xE5\xE3\xEE\x3A\x20" + std::to_string(total) + "\x20\xE1\xE0\xE9\xF2\x0D\x0A";
}

int black_dot_pixels(const QImage& preview)
{
    int count = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x)
            count += qRgb(0, 0, 0) == preview.pixel(x, y) ? 1 : 0;
    return count;
}

class Import : public ::testing::Test {
protected:
    Import() { core.work_dir = folder.path(); }

    std::filesystem::path picture(const std::string& name, const std::string& bytes)
    {
        write_bytes(folder / name, bytes);
        return folder / name;
    }

    std::vector<std::string> size_fields() const
    {
        std::vector<std::string> texts;
        for (const EditId edit : {Edit5, Edit3, Edit6, Edit7})
            texts.push_back(controls.text(edit).toStdString());
        return texts;
    }

    // The 24-bit pixels the import judges, as it decodes the picture.
    static std::string decoded_pixels(const PictureImport& import)
    {
        const auto pixels = import.pixels();
        return std::string(pixels.begin(), pixels.end());
    }
    static std::string decoded_pixels(const std::filesystem::path& picture)
    {
        PictureImport import;
        import.load_picture(picture);
        return decoded_pixels(import);
    }

    fixture::WorkFolder folder;
    ControlValues controls;
    fixture::RecordingProgress progress;
    Core core{controls, progress};
};

TEST_F(Import, RowsComeTopRowFirstWithoutTheirPaddingWhicheverWayTheFileStoresThem)
{
    const struct {
        const char* name;
        std::string file;
    } cases[] = {
        {"bottom-up", three_by_two_bottom_up},
        {"top-down", bmp24(3, -2, top_row + row_padding + bottom_row + row_padding)},
    };
    for (const auto& c : cases) {
        write_bytes(folder / "original.txt", "p 7 7 0\r\np 8 8 0\r\n");
        std::filesystem::remove(folder / "source.txt");
        core.import_picture(picture("face.bmp", c.file));
        EXPECT_EQ(read_bytes(folder / "original.txt"), three_by_two_lines) << c.name;
        EXPECT_EQ(decoded_pixels(folder / "face.bmp"), top_row + bottom_row) << c.name;
        EXPECT_EQ(size_fields(), (std::vector<std::string>{"3", "3", "2", "2"})) << c.name;
        EXPECT_TRUE(std::filesystem::exists(folder / "source.txt")) << c.name;
    }
}

TEST(ImportThresholds, FirstSliderTestsBlueThirdTestsRedAndEqualIsNotDark)
{
    fixture::WorkFolder folder;
    // One row of four pixels, blue-green-red: blue 127, blue 128, red 127, green 127.
    write_bytes(folder / "row.bmp",
                bmp24(4, 1, "\x7F\xFF\xFF" "\x80\xFF\xFF" "\xFF\xFF\x7F" "\xFF\x7F\xFF"));
    const struct {
        int bar1, bar2, bar3;
        std::string lines;
    } cases[] = {
        {128, 0, 0, "p 0 0 0\r\n"},
        {255, 0, 0, "p 0 0 0\r\np 1 0 0\r\n"},
        {0, 0, 128, "p 2 0 0\r\n"},
        {0, 128, 0, "p 3 0 0\r\n"},
        {127, 127, 127, ""},
        {0, 0, 0, ""},
        {255, 255, 255, "p 0 0 0\r\np 1 0 0\r\np 2 0 0\r\np 3 0 0\r\n"},
    };
    for (const auto& c : cases) {
        ControlValues controls;
        controls.set_position(ScrollBar1, c.bar1);
        controls.set_position(ScrollBar2, c.bar2);
        controls.set_position(ScrollBar3, c.bar3);
        NoProgress progress;
        Core core(controls, progress);
        core.work_dir = folder.path();
        // The points are written before the source view, which cannot assemble a face lying in
        // one row.
        try {
            core.import_picture(folder / "row.bmp");
        } catch (const Failure&) {
        }
        EXPECT_EQ(read_bytes(folder / "original.txt"), c.lines) << c.bar1 << ' ' << c.bar2 << ' ' << c.bar3;
    }
}

TEST_F(Import, APictureWithoutDarkPixelsEmptiesThePointFileAndTheSourceViewDrawsNothing)
{
    write_bytes(folder / "original.txt", "p 7 7 0\r\n");
    // 500 × 400 is exactly the largest picture taken.
    core.import_picture(picture("white.bmp", bmp24(500, 400, std::string(500 * 400 * 3, '\xFF'))));
    EXPECT_EQ(read_bytes(folder / "original.txt"), "");
    EXPECT_EQ(size_fields(), (std::vector<std::string>{"500", "500", "400", "400"}));
    EXPECT_EQ(read_bytes(folder / "source.txt"), total_line(0));
    EXPECT_EQ(black_dot_pixels(core.image()), 0);
}

TEST_F(Import, OneDarkPixelIsAOneLineFileDrawnWithoutAnEarlierFaceSize)
{
    // Two pixels wide: rows of 6 bytes padded to 8. The dark pixel is column 1 of the top row.
    const std::string pad(2, '\0');
    core.import_picture(picture("dot.bmp", bmp24(2, 2, white + white + pad + white + dark + pad)));
    EXPECT_EQ(read_bytes(folder / "original.txt"), "p 1 0 0\r\n");
    // The assembly stops after reading one record, so no face size has been set: the point
    // lands at (1 + 128, 0 + 96), drawn around preview pixel (387, 288).
    EXPECT_EQ(core.image().pixel(387, 288), qRgb(0, 0, 0));
    EXPECT_EQ(black_dot_pixels(core.image()), 9);
}

TEST_F(Import, OtherDepthsGiveThePointsOfTheSamePictureIn24Bits)
{
    // Colours as blue, green, red: white; green 50 and red 200; red 10. With every slider at
    // 128 the second is dark by its green byte alone, the third by its red byte alone.
    const std::string green_dark = "\xFF\x32\xC8";
    const std::string red_dark = "\xFF\xFF\x0A";
    const std::string pad(3, '\0');
    const std::string palette = white + '\0' + green_dark + '\0' + red_dark + '\0';

    // QImage writes a palette of up to 16 colours with 4 bits a pixel, a longer one with 8.
    const auto indexed_file = [&](const char* name, int colours, char bits) {
        QImage indexed(3, 2, QImage::Format_Indexed8);
        QList<QRgb> table(colours, qRgb(0, 0, 0));
        table[0] = qRgb(255, 255, 255);
        table[1] = qRgb(200, 50, 255);
        table[2] = qRgb(10, 255, 255);
        indexed.setColorTable(table);
        const int indices[2][3] = {{0, 1, 2}, {2, 0, 1}};
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                indexed.setPixel(x, y, uint(indices[y][x]));
        EXPECT_TRUE(indexed.save(QString::fromStdString((folder / name).string()), "BMP"));
        EXPECT_EQ(read_bytes(folder / name)[28], bits) << name;
        return folder / name;
    };

    const struct {
        const char* name;
        std::filesystem::path file;
    } cases[] = {
        {"24 bits", picture("24.bmp", bmp24(3, 2, red_dark + white + green_dark + pad + white + green_dark + red_dark + pad))},
        {"4 bits with a palette", indexed_file("indexed4.bmp", 3, 4)},
        {"8 bits with a palette", indexed_file("indexed8.bmp", 256, 8)},
        // Runs of one pixel each, bottom row first, each row ended by 00 00, then 00 01.
        {"8 bits run-length encoded",
         picture("rle.bmp", bmp_file(3, 2, 8, 1, palette,
                                     std::string("\x01\x02\x01\x00\x01\x01\x00\x00"
                                                 "\x01\x00\x01\x01\x01\x02\x00\x00\x00\x01", 18)))},
    };
    for (const ScrollBarId bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        controls.set_position(bar, 128);
    for (const auto& c : cases) {
        core.import_picture(c.file);
        EXPECT_EQ(read_bytes(folder / "original.txt"), "p 1 0 0\r\np 2 0 0\r\np 0 1 0\r\np 2 1 0\r\n") << c.name;
        EXPECT_EQ(decoded_pixels(c.file), white + green_dark + red_dark + red_dark + white + green_dark) << c.name;
    }
}

// A 32-bit BMP with a version 4 header, whose masks give the fourth byte as alpha: the import
// judges its pixels by their colour alone, as the window always has, whichever import reads it.
TEST_F(Import, ABmpsAlphaIsIgnored)
{
    const std::string pixels = std::string("\x10\x20\x30\x00", 4) + "\xF0\xE0\xD0\xFF" + "\x10\x20\x30\x80";
    std::string header;
    put32(header, 108);
    put32(header, 3);
    put32(header, std::uint32_t(-1));  // stored top row first
    put16(header, 1);
    put16(header, 32);
    put32(header, 3);  // the masks below
    put32(header, std::uint32_t(pixels.size()));
    put32(header, 2835);
    put32(header, 2835);
    put32(header, 0);
    put32(header, 0);
    for (const std::uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
        put32(header, mask);
    put32(header, 0x73524742);  // sRGB
    header += std::string(48, '\0');
    std::string file = "BM";
    put32(file, 14 + 108 + std::uint32_t(pixels.size()));
    put32(file, 0);
    put32(file, 14 + 108);
    const std::filesystem::path bmp = picture("alpha.bmp", file + header + pixels);

    for (const ScrollBarId bar : {ScrollBar1, ScrollBar2, ScrollBar3})
        controls.set_position(bar, 128);
    for (const AcceptedPictures accepted : {AcceptedPictures::bmp, AcceptedPictures::any}) {
        try {
            core.import_picture(bmp, accepted);
        } catch (const Failure&) {
            // A face in one row: the points are written before the source view fails.
        }
        EXPECT_EQ(read_bytes(folder / "original.txt"), "p 0 0 0\r\np 2 0 0\r\n");
        EXPECT_EQ(decoded_pixels(bmp), "\x10\x20\x30\xF0\xE0\xD0\x10\x20\x30");
    }
}

TEST_F(Import, RefusedPicturesChangeNothing)
{
    core.import_picture(picture("face.bmp", three_by_two_bottom_up));
    PictureImport kept;
    kept.load_picture(folder / "face.bmp");
    const std::string point_file = read_bytes(folder / "original.txt");
    const std::string listing = read_bytes(folder / "source.txt");
    std::filesystem::create_directory(folder / "folder.bmp");
    QImage png(3, 2, QImage::Format_RGB32);
    png.fill(Qt::black);
    ASSERT_TRUE(png.save(QString::fromStdString((folder / "png.bmp").string()), "PNG"));

    const std::string not_bmp = " не читается как рисунок BMP: ";
    const std::string no_header = not_bmp + "заголовок не распознан";
    const struct {
        std::filesystem::path file;
        std::string message_start;
    } cases[] = {
        {picture("large.bmp", bmp24(600, 400, std::string(600 * 400 * 3, '\xFF'))),
         "Рисунок «" + (folder / "large.bmp").string() +
             "» размером 600×400 (240000 точек) больше предела в 200000 точек."},
        {picture("truncated.bmp", three_by_two_bottom_up.substr(0, three_by_two_bottom_up.size() - 5)),
         "Файл «" + (folder / "truncated.bmp").string() + "»" + not_bmp +
             "файл обрывается раньше конца данных рисунка."},
        {picture("text.bmp", "Это текст, а не рисунок.\r\n"), "Файл «" + (folder / "text.bmp").string() + "»" + no_header},
        {folder / "png.bmp", "Файл «" + (folder / "png.bmp").string() + "»" + no_header},
        {folder / "folder.bmp", "Не удалось открыть файл «" + (folder / "folder.bmp").string() + "»: "},
    };
    for (const auto& c : cases) {
        try {
            core.import_picture(c.file);
            ADD_FAILURE() << "no failure for " << c.file;
        } catch (const Failure& failure) {
            EXPECT_EQ(std::string(failure.what()).rfind(c.message_start, 0), 0u) << failure.what();
        }
        EXPECT_EQ(read_bytes(folder / "original.txt"), point_file) << c.file;
        EXPECT_EQ(read_bytes(folder / "source.txt"), listing) << c.file;
        EXPECT_EQ(size_fields(), (std::vector<std::string>{"3", "3", "2", "2"})) << c.file;
        EXPECT_THROW(kept.load_picture(c.file), Failure) << c.file;
        EXPECT_EQ(decoded_pixels(kept), top_row + bottom_row) << c.file;
    }
}

TEST_F(Import, APointFileThatCannotBeWrittenLeavesTheSizeFieldsAndRunsNoView)
{
    std::filesystem::create_directory(folder / "original.txt");
    try {
        core.import_picture(picture("face.bmp", three_by_two_bottom_up));
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("original.txt"), std::string::npos) << failure.what();
    }
    EXPECT_EQ(size_fields(), (std::vector<std::string>{"176", "176", "176", "176"}));
    EXPECT_FALSE(std::filesystem::exists(folder / "source.txt"));
}

}  // namespace
}  // namespace korvel

namespace korvel {
namespace {

// What loading a picture gives: its size and pixels, or the message it is refused with.
std::string outcome(const std::function<PictureSize(PictureImport&)>& load)
{
    PictureImport import;
    try {
        const PictureSize size = load(import);
        const std::span<const std::uint8_t> pixels = import.pixels();
        return std::to_string(size.width) + 'x' + std::to_string(size.height) + ' '
            + std::string(pixels.begin(), pixels.end());
    } catch (const Failure& failure) {
        return failure.what();
    }
}

// The fuzzers import pictures from their bytes in memory. A file can be sought past its end,
// where reading finds nothing, and a decoder that seeks to the pixels of a truncated picture
// counts on it; every picture cut short at every length must come out of its bytes as it comes
// out of its file.
TEST(ImportFromBytes, EveryCutOfAPictureGivesWhatItsFileGives)
{
    fixture::WorkFolder folder;
    const std::string palette256 = [] {
        std::string entries;
        for (int i = 0; i < 256; ++i)
            entries += std::string{char(i), char(255 - i), char(i / 2), '\0'};
        return entries;
    }();
    const std::string pictures[] = {
        bmp24(3, 2, dark + white + dark + row_padding + white + dark + white + row_padding),
        // The pixels start 1078 bytes in, after the palette.
        bmp_file(4, 3, 8, 0, palette256, std::string("\x00\x10\x20\x30\x40\x50\x60\x70\x80\x90\xA0\xB0", 12)),
        bmp_file(3, 2, 8, 1, palette256.substr(0, 12),
                 std::string("\x01\x02\x01\x00\x01\x01\x00\x00\x01\x00\x01\x01\x01\x02\x00\x00\x00\x01", 18)),
    };
    int refused = 0;
    for (const std::string& picture : pictures) {
        for (std::size_t length = 0; length <= picture.size(); ++length) {
            const std::string cut = picture.substr(0, length);
            const std::filesystem::path file = folder / "wall.bmp";
            write_bytes(file, cut);
            const std::string from_file = outcome([&](PictureImport& import) { return import.load_picture(file); });
            const std::string from_bytes = outcome([&](PictureImport& import) {
                return import.load_picture(QByteArray(cut.data(), qsizetype(cut.size())), file);
            });
            ASSERT_EQ(from_bytes, from_file) << "the first " << length << " of " << picture.size() << " bytes";
            refused += length < picture.size() ? 1 : 0;
        }
    }
    EXPECT_GT(refused, 1000);
}

}  // namespace
}  // namespace korvel
