// Arbitrary bytes as "original.txt": the reader and the face assembly with the window's defaults
// and all four face kinds, then the source view on whatever they built, and two views of each
// perspective set, whose second view assembles the same file again.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "projection/core.h"
#include "common/failure.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = korvel::fuzzing::make_folder();
    {
        std::ofstream file(folder / "original.txt", std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    korvel::ControlValues controls;
    for (const korvel::CheckBoxId box : {korvel::CheckBox10, korvel::CheckBox7, korvel::CheckBox11, korvel::CheckBox12})
        controls.set_checked(box, true);
    korvel::fuzzing::NoProgress progress;
    korvel::Core core(controls, progress);
    core.work_dir = folder;
    core.side_select = size > 0 ? data[0] & 1 : 0;
    try {
        core.raschet_massiva();
        if (core.point_count != 1 && core.points_diagonal.size() < std::size_t(core.point_count))
            std::abort();
        core.source_surface();
        controls.set_text(korvel::Edit1, "3");
        controls.set_text(korvel::Edit2, "1");
        core.straight_perspective_set();
        core.diagonal_perspective_set();
    } catch (const korvel::Failure&) {
    }
    return 0;
}
