// Arbitrary bytes as "original.txt" in a real folder, end to end: the reader and the face
// assembly with the window's defaults and all four face kinds, then through the core the source
// view on whatever they built and the views of each perspective set, whose later views read and
// assemble the same file again, each command writing its listing.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "common/failure.h"
#include "core/core.h"
#include "face/face_kind.h"
#include "face/face_model.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = korvel::fuzzing::make_folder();
    const std::filesystem::path point_file = folder / "original.txt";
    {
        std::ofstream file(point_file, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    }
    korvel::ControlValues controls;
    for (const korvel::FaceKindControl& kind : korvel::face_kinds)
        controls.set_checked(kind.box, true);
    try {
        korvel::FaceModel face;
        face.set_side_select(size > 0 ? data[0] & 1 : 0);
        face.assemble_file(point_file, controls);
        const std::size_t entries = std::size_t(face.point_count());
        if (face.point_count() != 1
            && (face.points_straight().size() < entries || face.points_diagonal().size() < entries))
            std::abort();
    } catch (const korvel::Failure&) {
    }
    korvel::NoProgress progress;
    korvel::Core core(controls, progress);
    core.work_dir = folder;
    try {
        core.source_surface();
        // Three blocks a row: the side faces stand on both walls.
        controls.set_text(korvel::Edit1, "3");
        controls.set_text(korvel::Edit2, "3");
        core.straight_perspective_set();
        core.diagonal_perspective_set();
    } catch (const korvel::Failure&) {
    }
    return 0;
}
