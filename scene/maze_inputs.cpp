/*
 * Checks and reads what a maze command draws from: first the request's own options, then the map
 * and standpoint, then the listings of the main face and of each --wall face. read_maze_listings
 * compares each other face's views with the main face's views of the same set. check_walk_listings
 * adds the walk renderer's rules over listings already read. Every refusal throws a Failure whose
 * message names the option, file or map place. MazeListings owns the listings, and sources() hands
 * out pointers into them for frame planning.
 */
#include "scene/maze_inputs.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <utility>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

namespace {

// The levels and positions that a listing's views of the set are named after.
using ViewGrid = std::set<std::pair<std::int64_t, std::int64_t>>;

// Every view of the set counts, whether or not it draws anything at the listing's counts, and two
// views of one name give one pair.
ViewGrid view_grid(const Listing& listing, ViewSet set)
{
    ViewGrid grid;
    for (const ListingView& view : listing.views)
        if (const auto position = view_position(view.name); position && position->set == set)
            grid.insert({position->depth, position->side});
    return grid;
}

// Refuses another face's listing whose views of the set stand where the main face's do not, or
// lack one of theirs: the frames of every face are drawn from one plan of squares.
void check_same_grid(const Listing& main, const std::filesystem::path& main_file, const Listing& other,
                     const std::filesystem::path& other_file, char letter, ViewSet set)
{
    const ViewGrid main_grid = view_grid(main, set);
    const ViewGrid other_grid = view_grid(other, set);
    std::vector<ViewGrid::value_type> differing;
    // Both sets are sorted, so the difference holds the pairs found in only one grid, ordered by
    // depth and then side; the message cites the smallest.
    std::ranges::set_symmetric_difference(main_grid, other_grid, std::back_inserter(differing));
    if (differing.empty())
        return;
    const auto [depth, side] = differing.front();
    // A pair in the main grid is missing from the other listing; otherwise the other listing has
    // an extra view. The message names whichever file has it.
    const bool in_main = main_grid.contains(differing.front());
    throw Failure(Text::tr("Листинг «%1» (--wall %2): его виды %3… стоят на другой сетке уровней и мест, чем "
                           "виды листинга «%4»: вид «%5» есть только в «%6».")
                      .arg(display_name(other_file), QChar(letter))
                      .arg(QLatin1String(set == ViewSet::straight ? "S90" : "S45"), display_name(main_file),
                           QString::fromStdString(view_name(set, depth, side)),
                           display_name(in_main ? main_file : other_file)));
}

}  // namespace

void check_maze_mirror(Mirror mirror)
{
    // none and y pass: only y completes the straight set, and the diagonal set is never completed.
    if (mirror == Mirror::x || mirror == Mirror::xy)
        throw Failure(Text::tr("Параметр --mirror: «%1» — в лабиринте прямой набор дорисовывается только через "
                               "средний столбец экрана (y), а диагональный не дорисовывается никогда.")
                          .arg(mirror == Mirror::x ? QStringLiteral("x") : QStringLiteral("xy")));
}

void check_maze_request(const QString& command, const MazeRequest& request)
{
    // The checks run in this order and the first failure throws, so a missing map is reported
    // before any option.
    if (request.map.empty())
        throw Failure(Text::tr("Команде «%1» нужна карта лабиринта: --map ФАЙЛ.").arg(command));
    check_maze_mirror(request.mirror);
    if (request.facing && is_diagonal(*request.facing) && request.diagonal_set.empty())
        throw Failure(Text::tr("Параметр --facing: «%1» — диагональное направление, для него нужен диагональный "
                               "листинг: --diagonal-set ЛИСТИНГ.")
                          .arg(QLatin1String(facing_name(*request.facing))));
    // With a diagonal facing, every --wall also needs its diagonal listing, not only the main
    // face.
    if (request.facing && is_diagonal(*request.facing))
        for (const WallRequest& wall : request.walls)
            if (wall.diagonal.empty())
                throw Failure(Text::tr("Параметр --facing: «%1» — диагональное направление, для него нужен "
                                       "диагональный листинг каждой грани, а у грани «%2» его нет: --wall "
                                       "%2:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ.")
                                  .arg(QLatin1String(facing_name(*request.facing)), QChar(wall.letter)));
}

MazeGround read_maze_ground(const MazeRequest& request)
{
    MazeMap map = read_maze_map(request.map);
    // --at is checked only when given; otherwise the map's start is used, which the map parser
    // stores as a floor square.
    if (const std::optional<MapSquare> at = request.at) {
        // The text the messages show, such as 3,5 for x 3 and y 5.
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
    // Square and facing fall back independently: --at alone keeps the start's facing, and --facing
    // alone turns the player on the start square.
    const Standpoint standpoint{.square = request.at.value_or(map.start.square),
                                .facing = request.facing.value_or(map.start.facing)};
    return {std::move(map), standpoint};
}

void check_wall_faces(const MazeMap& map, const MazeRequest& request)
{
    std::vector<int> known;
    for (const WallRequest& wall : request.walls)
        known.push_back(lettered_face(wall.letter).value());
    check_map_faces(map, request.map, known);
}

void check_map_faces(const MazeMap& map, const std::filesystem::path& path, std::span<const int> other_faces)
{
    // Floor and the main face are always allowed. The scan runs row by row, so the square refused
    // is the topmost offender, then the leftmost.
    std::vector<int> known = {floor_face, main_face};
    known.insert(known.end(), other_faces.begin(), other_faces.end());
    if (const std::optional<MapSquare> square = first_square_of_other_face(map, known)) {
        const QChar letter(face_letter(map.face(*square)));
        refuse_map_square(path, *square,
                          Text::tr("стена грани «%1», а листинга этой грани нет: --wall %1:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]")
                              .arg(letter));
    }
}

FrameSources MazeListings::sources() const
{
    // The pointers lead into this object's listings and its walls vector, so the FrameSources is
    // usable only while this MazeListings lives and walls is not resized.
    FrameSources sources{&straight, diagonal ? &*diagonal : nullptr, mirror_y};
    for (const WallListings& wall : walls)
        sources.other_faces.push_back({wall.face, &wall.straight, wall.diagonal ? &*wall.diagonal : nullptr});
    return sources;
}

std::vector<Warning> MazeListings::count_warnings() const
{
    std::vector<Warning> warnings;
    const auto add = [&](const Listing& listing) {
        for (Warning& warning : korvel::count_warnings(listing))
            warnings.push_back(std::move(warning));
    };
    add(straight);
    if (diagonal)
        add(*diagonal);
    for (const WallListings& wall : walls) {
        add(wall.straight);
        if (wall.diagonal)
            add(*wall.diagonal);
    }
    return warnings;
}

void check_walk_listings(const MazeListings& listings, const std::filesystem::path& straight,
                         const MazeRequest& request)
{
    // A diagonal set makes the diagonal listing of every --wall mandatory; this is checked on the
    // request's paths before any attributes are compared.
    if (listings.diagonal)
        for (const WallRequest& wall : request.walls)
            if (wall.diagonal.empty())
                throw Failure(Text::tr("Параметр --wall %1: у грани нет диагонального листинга, а с --diagonal-set "
                                       "лабиринт рисует диагональные виды каждой грани: дайте его как "
                                       "--wall %1:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ.")
                                  .arg(QChar(wall.letter)));
    const auto check_attributes = [](const Listing& main, const std::filesystem::path& main_file,
                                     const Listing& other, const std::filesystem::path& other_file) {
        // Only a difference in has_attributes is refused, and the message names the listing with
        // attribute bytes first.
        if (other.has_attributes == main.has_attributes)
            return;
        const bool main_with = main.has_attributes;
        throw Failure(Text::tr("Листинг «%1» с байтами атрибутов, а «%2» без них: лабиринт рисует виды одного "
                               "набора всех граней одним кодом, и их листинги должны быть все с атрибутами или "
                               "все без.")
                          .arg(display_name(main_with ? main_file : other_file),
                               display_name(main_with ? other_file : main_file)));
    };
    // listings.walls and request.walls share one index, so the listings must come from
    // read_maze_listings for this same request, which keeps their order and count.
    for (std::size_t w = 0; w < listings.walls.size(); ++w) {
        check_attributes(listings.straight, straight, listings.walls[w].straight, request.walls[w].straight);
        // A wall's diagonal listing is compared only when the main diagonal set exists too.
        if (listings.diagonal && listings.walls[w].diagonal)
            check_attributes(*listings.diagonal, request.diagonal_set, *listings.walls[w].diagonal,
                             request.walls[w].diagonal);
    }
}

MazeListings read_maze_listings(const std::filesystem::path& straight, const MazeRequest& request)
{
    // mirror_y holds only for --mirror y.
    MazeListings listings{read_listing(straight), std::nullopt, request.mirror == Mirror::y};
    if (!request.diagonal_set.empty())
        listings.diagonal = read_listing(request.diagonal_set);
    for (const WallRequest& wall : request.walls) {
        // read refers to the element just added and is used only before the next emplace_back
        // could move it.
        WallListings& read = listings.walls.emplace_back(WallListings{
            .face = lettered_face(wall.letter).value(), .straight = read_listing(wall.straight), .diagonal = {}});
        check_same_grid(listings.straight, straight, read.straight, wall.straight, wall.letter, ViewSet::straight);
        if (wall.diagonal.empty())
            continue;
        read.diagonal = read_listing(wall.diagonal);
        // Another face's diagonal grid is checked only against a main diagonal listing; without
        // --diagonal-set it is read but compared with nothing.
        if (listings.diagonal)
            check_same_grid(*listings.diagonal, request.diagonal_set, *read.diagonal, wall.diagonal, wall.letter,
                            ViewSet::diagonal);
    }
    return listings;
}

}  // namespace korvel
