/*
 * Helpers the tests share: they write and read files as raw bytes, record a folder's whole
 * contents, switch the program's language for a scope, and build expected or input data such as
 * the listing's total line, a BMP picture and a point file.
 */
#include "tests/support.h"

#include <QDir>
#include <QImage>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "common/language.h"

namespace korvel::fixture {

QString full_path(const WorkFolder& folder, const char* name)
{
    // cleanPath tidies the joined path into the form the program's messages use.
    return QDir::cleanPath(QString::fromStdString((folder / name).string()));
}

void write_bytes(const std::filesystem::path& path, std::string_view bytes)
{
    // Binary mode keeps the bytes exactly, line ends included.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    // The stream's state after writing tells whether opening or writing failed.
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string read_bytes(const std::filesystem::path& path)
{
    // Binary mode keeps each \r\n as it is, which the listing tests compare byte for byte.
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::map<std::string, std::string> snapshot(const std::filesystem::path& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        // Folders get a marker value so empty ones still show up; the map keeps names sorted, so
        // two snapshots compare regardless of walk order.
        files[name] = entry.is_directory() ? "<folder>" : read_bytes(entry.path());
    }
    return files;
}

EnglishTexts::EnglishTexts() { install_language(Language::english); }

// Russian is installed on the way out, whatever was installed before.
EnglishTexts::~EnglishTexts() { install_language(Language::russian); }

std::string total_line(long long total)
{
    // The total is written in decimal between fixed bytes; total_line(11) puts 11 there.
    return "\x3B\x20\xE2\xF1\xE5\xE3\xEE\x3A\x20" + std::to_string(total) + "\x20\xE1\xE0\xE9\xF2\x0D\x0A";
}

void write_wall_picture(const std::filesystem::path& path)
{
    QImage picture(24, 16, QImage::Format_RGB888);
    picture.fill(Qt::white);
    for (int x = 0; x < 24; ++x)
        for (int y = 0; y < 16; ++y)
            if (x == 0 || y == 0 || x == 23 || y == 15 || x == y)
                picture.setPixelColor(x, y, QColor(0x40, 0x20, 0x10));
    if (!picture.save(QString::fromStdString(path.string()), "BMP"))
        throw std::runtime_error("cannot write " + path.string());
}

std::string dark_face(int width, int height)
{
    std::string points;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            points += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
    return points;
}

}  // namespace korvel::fixture
