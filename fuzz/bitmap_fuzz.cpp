// Arbitrary bytes as the picture the user picks, without the disk: the import decodes them and,
// for pictures up to 1,024 pixels, turns the pixels into point lines, which the point-file
// reader must read back as exactly the pixels with a byte below its slider, in order, as
// "p x y 0".

#include <QByteArray>

#include <cstdint>
#include <cstdlib>

#include "common/failure.h"
#include "face/picture_import.h"
#include "face/point_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvel;
    PictureImport import;
    PictureSize picture;
    try {
        picture = import.load_picture(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)),
                                     "wall.bmp");
    } catch (const Failure&) {
        return 0;
    }
    const std::span<const std::uint8_t> pixels = import.pixels();
    if (pixels.size() != std::size_t(picture.width) * std::size_t(picture.height) * 3)
        std::abort();
    // A large picture goes through the same lines of code as a small one, only many more times.
    if (pixels.size() > 3 * 1024)
        return 0;
    const Thresholds thresholds{255, size > 0 ? data[size - 1] : 255, 128};
    const std::string lines = import.point_lines(picture.width, thresholds);
    PointTable records;
    const std::int32_t count = read_point_records(lines, "original.txt", records);

    std::int32_t next = 0;
    for (std::size_t k = 0; k < pixels.size() / 3; ++k) {
        const std::uint8_t* pixel = &pixels[3 * k];
        if (pixel[0] >= thresholds.first && pixel[1] >= thresholds.second && pixel[2] >= thresholds.third)
            continue;
        const type_point expected{'p', std::int32_t(k % std::size_t(picture.width)),
                                  std::int32_t(k / std::size_t(picture.width)), 0};
        if (next >= count || !(records[std::size_t(next)] == expected))
            std::abort();
        ++next;
    }
    // No point lines read as the one record of an empty file.
    if (next != (lines.empty() ? 0 : count))
        std::abort();
    return 0;
}
