#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <malloc.h>

#include <chrono>
#include <fstream>
#include <string>

#include "common/output_file.h"
#include "core/core.h"
#include "face/face_kind.h"
#include "face/point_file.h"

namespace korvel {
namespace {

// The largest face the import writes: a 500 by 400 picture whose every pixel is dark, so
// 200,000 point lines, with the four size fields at the picture's size as the import sets them.
constexpr int picture_width = 500;
constexpr int picture_height = 400;
// With all four face kinds ticked, every face set holds four copies of the face.
constexpr double set_entries = 4.0 * picture_width * picture_height;
// The window's default grid: 7 levels of 2 * 5 + 1 blocks; the diagonal set makes 7 / 1.5 = 4
// pairs of rows.
constexpr double straight_views = 7 * 11;
constexpr double diagonal_views = 2 * 4 * 11;

// One folder with the face written once and the window's defaults with all four face kinds
// ticked, for the whole run of the program.
class LargestFace {
public:
    LargestFace()
    {
        work_dir = folder.path().toStdString();
        std::string lines;
        for (std::int32_t y = 0; y < picture_height; ++y)
            for (std::int32_t x = 0; x < picture_width; ++x)
                append_point_line(lines, type_point{'p', x, y, 0});
        save_file(work_dir / point_file_name, lines);

        controls.set_text(Edit5, QString::number(picture_width));
        controls.set_text(Edit3, QString::number(picture_width));
        controls.set_text(Edit6, QString::number(picture_height));
        controls.set_text(Edit7, QString::number(picture_height));
        for (const FaceKindControl& kind : face_kinds)
            controls.set_checked(kind.box, true);
    }

    QTemporaryDir folder;
    std::filesystem::path work_dir;
    ControlValues controls;
};

LargestFace& largest_face()
{
    static LargestFace face;
    return face;
}

// From here on the process's peak resident memory counts from what it holds now: Linux keeps a
// peak that writing 5 to clear_refs resets.
void restart_peak_memory()
{
    // What earlier benchmarks freed goes back to the system first, or it would count here.
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peak_memory_megabytes()
{
    std::ifstream status("/proc/self/status");
    for (std::string word; status >> word;) {
        if (word == "VmHWM:") {
            double kilobytes = 0;
            status >> kilobytes;
            return kilobytes / 1024;
        }
    }
    return 0;
}

using Command = void (Core::*)();

// Each repetition starts from a fresh core, so that its peak memory is what the command itself
// builds: the point file's bytes, the point tables, the runs, the preview. With runs off, every
// point of every view is projected on its own, as the program did before it took runs of points.
// Solid, each point also stands for its piece of the face, as korvel-cli --solid asks.
void run_command(benchmark::State& state, const std::vector<Command>& commands, double projections, bool runs,
                 bool solid)
{
    LargestFace& face = largest_face();
    NoProgress progress;
    restart_peak_memory();
    Core core(face.controls, progress);
    core.work_dir = face.work_dir;
    core.follow_runs(runs);
    core.solid_faces(solid);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const Command command : commands)
            (core.*command)();
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(elapsed);
        seconds += elapsed;
    }
    // Every entry of the face set in every view counts, whether a view projects it or deduces
    // its pixel from the points around it.
    state.counters["projections_per_s"] = projections * double(state.iterations()) / seconds;
    state.counters["peak_MB"] = peak_memory_megabytes();
}

void register_benchmarks()
{
    const struct {
        const char* name;
        std::vector<Command> commands;
        double projections;
    } commands[] = {
        {"SourceView", {&Core::source_surface}, set_entries / 4},
        {"StraightSet", {&Core::straight_perspective_set}, set_entries * straight_views},
        {"DiagonalSet", {&Core::diagonal_perspective_set}, set_entries * diagonal_views},
        {"BothSets", {&Core::straight_perspective_set, &Core::diagonal_perspective_set},
         set_entries * (straight_views + diagonal_views)},
    };
    const struct {
        const char* name;
        bool runs;
        bool solid;
    } ways[] = {{"each_point", false, false}, {"runs", true, false}, {"runs/solid", true, true}};
    for (const auto& command : commands) {
        for (const auto& way : ways) {
            const std::string name = std::string(command.name) + '/' + way.name;
            benchmark::RegisterBenchmark(name.c_str(), run_command, command.commands, command.projections, way.runs,
                                         way.solid)
                ->Unit(benchmark::kMillisecond)
                ->UseManualTime()
                ->Iterations(1);
        }
    }
}

}  // namespace
}  // namespace korvel

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    korvel::register_benchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
