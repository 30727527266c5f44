#include "scene/maze_inputs.h"

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

void check_maze_request(const QString& command, const MazeRequest& request)
{
    if (request.map.empty())
        throw Failure(Text::tr("Команде «%1» нужна карта лабиринта: --map ФАЙЛ.").arg(command));
    if (request.mirror == Mirror::x || request.mirror == Mirror::xy)
        throw Failure(Text::tr("Параметр --mirror: «%1» — в лабиринте прямой набор дорисовывается только через "
                               "средний столбец экрана (y), а диагональный не дорисовывается никогда.")
                          .arg(request.mirror == Mirror::x ? QStringLiteral("x") : QStringLiteral("xy")));
    if (request.facing && is_diagonal(*request.facing) && request.diagonal_set.empty())
        throw Failure(Text::tr("Параметр --facing: «%1» — диагональное направление, для него нужен диагональный "
                               "листинг: --diagonal-set ЛИСТИНГ.")
                          .arg(QLatin1String(facing_name(*request.facing))));
}

MazeGround read_maze_ground(const MazeRequest& request)
{
    MazeMap map = read_maze_map(request.map);
    if (const std::optional<MapSquare> at = request.at) {
        const QString value = QStringLiteral("%1,%2").arg(at->x).arg(at->y);
        if (!map.contains(*at))
            throw Failure(Text::tr("Параметр --at: «%1» — клетка вне карты «%2» (%3 × %4 клеток, столбцы и строки "
                                   "от 0).")
                              .arg(value, display_name(request.map))
                              .arg(map.width)
                              .arg(map.height));
        if (map.wall(*at))
            throw Failure(Text::tr("Параметр --at: «%1» — на этой клетке карты «%2» стена.")
                              .arg(value, display_name(request.map)));
    }
    const Standpoint standpoint{.square = request.at.value_or(map.start.square),
                                .facing = request.facing.value_or(map.start.facing)};
    return {std::move(map), standpoint};
}

FrameSources MazeListings::sources() const
{
    return {&straight, diagonal ? &*diagonal : nullptr, mirror_y};
}

std::vector<Warning> MazeListings::count_warnings() const
{
    std::vector<Warning> warnings = korvel::count_warnings(straight);
    if (diagonal)
        for (Warning& warning : korvel::count_warnings(*diagonal))
            warnings.push_back(std::move(warning));
    return warnings;
}

MazeListings read_maze_listings(const std::filesystem::path& straight, const MazeRequest& request)
{
    MazeListings listings{read_listing(straight), std::nullopt, request.mirror == Mirror::y};
    if (!request.diagonal_set.empty())
        listings.diagonal = read_listing(request.diagonal_set);
    return listings;
}

}  // namespace korvel
