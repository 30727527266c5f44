// Arbitrary bytes as the picture the user picks: the import decodes, thresholds and writes the
// point file, then runs the source view on it.

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "common/failure.h"
#include "fuzz/fuzz_support.h"
#include "projection/core.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = korvel::fuzzing::make_folder();
    {
        std::ofstream file(folder / "wall.bmp", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    korvel::ControlValues controls;
    if (size > 0)
        controls.set_position(korvel::ScrollBar2, data[size - 1]);
    korvel::NoProgress progress;
    korvel::Core core(controls, progress);
    core.work_dir = folder;
    try {
        core.import_bitmap(folder / "wall.bmp");
    } catch (const korvel::Failure&) {
    }
    return 0;
}
