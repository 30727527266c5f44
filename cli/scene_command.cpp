#include "cli/scene_command.h"

#include "cli/png_file.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/listing.h"
#include "listing/screen_image.h"

namespace korvel {

namespace {

std::filesystem::path in_work_dir(const std::filesystem::path& work_dir, const QString& file)
{
    return std::filesystem::absolute(work_dir / file.toStdString());
}

// Where the frame is seen from: --at and --facing, or else the map's start square and facing.
Standpoint requested_standpoint(const SceneRequest& request, const MazeMap& map, const std::filesystem::path& map_file)
{
    if (request.at) {
        const QString value = QStringLiteral("%1,%2").arg(request.at->x).arg(request.at->y);
        if (!map.contains(*request.at))
            throw Failure(Text::tr("Параметр --at: «%1» — клетка вне карты «%2» (%3 × %4 клеток, столбцы и строки "
                                   "от 0).")
                              .arg(value, display_name(map_file))
                              .arg(map.width)
                              .arg(map.height));
        if (map.wall(*request.at))
            throw Failure(Text::tr("Параметр --at: «%1» — на этой клетке карты «%2» стена.")
                              .arg(value, display_name(map_file)));
    }
    return {.square = request.at.value_or(map.start.square), .facing = request.facing.value_or(map.start.facing)};
}

}  // namespace

void check_maze_request(const QString& command, const SceneRequest& request, Mirror mirror,
                        const std::filesystem::path& work_dir)
{
    if (request.map_file.isEmpty())
        throw Failure(Text::tr("Команде «%1» нужна карта лабиринта: --map ФАЙЛ.").arg(command));
    if (mirror == Mirror::x || mirror == Mirror::xy)
        throw Failure(Text::tr("Параметр --mirror: «%1» — в лабиринте прямой набор дорисовывается только через "
                               "средний столбец экрана (y), а диагональный не дорисовывается никогда.")
                          .arg(mirror == Mirror::x ? QStringLiteral("x") : QStringLiteral("xy")));
    if (request.facing && is_diagonal(*request.facing) && request.diagonal_set.isEmpty())
        throw Failure(Text::tr("Параметр --facing: «%1» — диагональное направление, для него нужен диагональный "
                               "листинг: --diagonal-set ЛИСТИНГ.")
                          .arg(QLatin1String(facing_name(*request.facing))));
    const std::filesystem::path map_file = in_work_dir(work_dir, request.map_file);
    requested_standpoint(request, read_maze_map(map_file), map_file);
}

void check_scene_request(const QString& command, const SceneRequest& request, Mirror mirror,
                         const std::filesystem::path& work_dir)
{
    if (!request.map_file.isEmpty() && request.frame_file.isEmpty())
        throw Failure(Text::tr("Команде «%1» нужен файл для кадра: --frame ФАЙЛ.png.").arg(command));
    check_maze_request(command, request, mirror, work_dir);
}

FrameSources MazeInput::sources(Mirror mirror) const
{
    return {&straight, diagonal ? &*diagonal : nullptr, mirror == Mirror::y};
}

std::vector<Warning> MazeInput::count_warnings() const
{
    std::vector<Warning> warnings = korvel::count_warnings(straight);
    if (diagonal)
        for (Warning& warning : korvel::count_warnings(*diagonal))
            warnings.push_back(std::move(warning));
    return warnings;
}

MazeInput read_maze_input(const std::filesystem::path& listing_path, const SceneRequest& request,
                          const std::filesystem::path& work_dir)
{
    MazeInput input{read_listing(listing_path), std::nullopt, {}, {}};
    if (!request.diagonal_set.isEmpty())
        input.diagonal = read_listing(in_work_dir(work_dir, request.diagonal_set));
    const std::filesystem::path map_file = in_work_dir(work_dir, request.map_file);
    input.map = read_maze_map(map_file);
    input.standpoint = requested_standpoint(request, input.map, map_file);
    return input;
}

std::vector<Warning> write_scene_frame(const std::filesystem::path& listing_path, const SceneRequest& request,
                                       Mirror mirror, const std::filesystem::path& work_dir)
{
    const MazeInput input = read_maze_input(listing_path, request, work_dir);
    save_png(screen_image(compose_frame(input.sources(mirror), input.map, input.standpoint, request.edges)),
             in_work_dir(work_dir, request.frame_file));
    return input.count_warnings();
}

}  // namespace korvel
