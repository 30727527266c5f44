#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <sys/resource.h>

#include <string>

#include "common/output_file.h"
#include "face/face_kind.h"
#include "face/point_file.h"
#include "projection/core.h"

namespace korvel {
namespace {

// The largest face the import writes: a 500 by 400 picture whose every pixel is dark, so
// 200,000 point lines, with the four size fields at the picture's size as the import sets them.
constexpr int picture_width = 500;
constexpr int picture_height = 400;

// One folder with the face written once, a Core on the window's defaults with all four face kinds
// ticked, for the whole run of the program.
class LargestFace {
public:
    LargestFace() : core(controls, progress)
    {
        core.work_dir = folder.path().toStdString();
        std::string lines;
        for (std::int32_t y = 0; y < picture_height; ++y)
            for (std::int32_t x = 0; x < picture_width; ++x)
                append_point_line(lines, type_point{'p', x, y, 0});
        save_file(core.point_file_path(), lines);

        controls.set_text(Edit5, QString::number(picture_width));
        controls.set_text(Edit3, QString::number(picture_width));
        controls.set_text(Edit6, QString::number(picture_height));
        controls.set_text(Edit7, QString::number(picture_height));
        for (const FaceKindControl& kind : face_kinds)
            controls.set_checked(kind.box, true);
    }

    QTemporaryDir folder;
    ControlValues controls;
    NoProgress progress;
    Core core;
};

LargestFace& largest_face()
{
    static LargestFace face;
    return face;
}

// The peak resident set of the whole process so far; run one benchmark per process (with
// --benchmark_filter) to see the peak of that command alone.
double peak_resident_megabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

template <void (Core::*command)()>
void run_command(benchmark::State& state)
{
    Core& core = largest_face().core;
    for (auto _ : state)
        (core.*command)();
    state.counters["peak_rss_MB"] = peak_resident_megabytes();
}

void SourceView(benchmark::State& state) { run_command<&Core::source_surface>(state); }
void StraightSet(benchmark::State& state) { run_command<&Core::straight_perspective_set>(state); }
void DiagonalSet(benchmark::State& state) { run_command<&Core::diagonal_perspective_set>(state); }

BENCHMARK(SourceView)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(StraightSet)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(DiagonalSet)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace korvel

BENCHMARK_MAIN();
