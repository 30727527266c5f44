#include "tests/support.h"

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace korvel::fixture {

void write_bytes(const std::filesystem::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path.string());
}

std::string read_bytes(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path.string());
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string total_line(long long total)
{
    return "\x3B\x20\xE2\xF1\xE5\xE3\xEE\x3A\x20" + std::to_string(total) + "\x20\xE1\xE0\xE9\xF2\x0D\x0A";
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
