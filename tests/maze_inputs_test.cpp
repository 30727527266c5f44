// What scene and maze read before they draw: the map and where the player stands on it, checked,
// and the listings.

#include <gtest/gtest.h>

#include <QString>

#include <optional>
#include <string>

#include "common/failure.h"
#include "common/output_file.h"
#include "scene/maze_inputs.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::WorkFolder;
using fixture::write_bytes;

// The failure's message, or nothing when the call succeeds.
template <class Call>
std::optional<std::string> refusal(Call call)
{
    try {
        call();
    } catch (const Failure& failure) {
        return failure.what();
    }
    return std::nullopt;
}

// Five squares across, four down; the start at (2, 1) facing east, a wall at (3, 2).
const std::string hall = "#####\n#.>.#\n#..##\n#####\n";

TEST(MazeGround, TheStandpointIsAtAndFacingWhereGivenAndTheStartOtherwise)
{
    WorkFolder folder;
    write_bytes(folder / "hall.txt", hall);
    const struct {
        std::optional<MapSquare> at;
        std::optional<Facing> facing;
        Standpoint expected;
    } cases[] = {
        {std::nullopt, std::nullopt, {{2, 1}, Facing::e}},
        {MapSquare{1, 2}, std::nullopt, {{1, 2}, Facing::e}},
        {std::nullopt, Facing::sw, {{2, 1}, Facing::sw}},
        {MapSquare{3, 1}, Facing::n, {{3, 1}, Facing::n}},
    };
    for (const auto& c : cases) {
        const MazeGround ground =
            read_maze_ground({.map = folder / "hall.txt", .diagonal_set = {}, .at = c.at, .facing = c.facing});
        EXPECT_EQ(ground.standpoint, c.expected);
        EXPECT_EQ(ground.map.width, 5);
        EXPECT_EQ(ground.map.height, 4);
    }
}

TEST(MazeGround, RefusesASquareOutsideTheMapOrOnAWall)
{
    WorkFolder folder;
    write_bytes(folder / "hall.txt", hall);
    const QString map = display_name(folder / "hall.txt");
    const struct {
        MapSquare at;
        QString message;
    } cases[] = {
        {{3, 2}, "Параметр --at: «3,2» — на этой клетке карты «" + map + "» стена."},
        {{0, 0}, "Параметр --at: «0,0» — на этой клетке карты «" + map + "» стена."},
        {{5, 1}, "Параметр --at: «5,1» — клетка вне карты «" + map + "» (5 × 4 клеток, столбцы и строки от 0)."},
        {{1, -1}, "Параметр --at: «1,-1» — клетка вне карты «" + map + "» (5 × 4 клеток, столбцы и строки от 0)."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { read_maze_ground({.map = folder / "hall.txt", .at = c.at}); }),
                  c.message.toStdString());
}

// The map is read when asked, each time: a run after an edit sees the new map.
TEST(MazeGround, ReadsTheMapAsItIsNow)
{
    WorkFolder folder;
    write_bytes(folder / "hall.txt", hall);
    const MazeRequest request{.map = folder / "hall.txt", .at = MapSquare{1, 1}};
    EXPECT_EQ(read_maze_ground(request).standpoint, (Standpoint{{1, 1}, Facing::e}));
    write_bytes(folder / "hall.txt", "###\n##^\n");
    EXPECT_NE(refusal([&] { read_maze_ground(request); }), std::nullopt);
    std::filesystem::remove(folder / "hall.txt");
    EXPECT_NE(refusal([&] { read_maze_ground(request); }).value_or("").find("hall.txt"), std::string::npos);
}

TEST(MazeRequestCheck, RefusesWhatNoMapCouldDraw)
{
    const std::filesystem::path map = "/maps/hall.txt";
    const std::filesystem::path diagonal = "/sets/sprites45.txt";
    const struct {
        MazeRequest request;
        std::optional<std::string> message;
    } cases[] = {
        {{.map = {}}, "Команде «maze» нужна карта лабиринта: --map ФАЙЛ."},
        {{.map = map, .mirror = Mirror::x},
         "Параметр --mirror: «x» — в лабиринте прямой набор дорисовывается только через средний столбец экрана (y), "
         "а диагональный не дорисовывается никогда."},
        {{.map = map, .diagonal_set = diagonal, .mirror = Mirror::xy},
         "Параметр --mirror: «xy» — в лабиринте прямой набор дорисовывается только через средний столбец экрана (y), "
         "а диагональный не дорисовывается никогда."},
        {{.map = map, .facing = Facing::nw},
         "Параметр --facing: «nw» — диагональное направление, для него нужен диагональный листинг: "
         "--diagonal-set ЛИСТИНГ."},
        {{.map = map, .diagonal_set = diagonal, .facing = Facing::nw, .mirror = Mirror::y}, std::nullopt},
        {{.map = map, .facing = Facing::w, .mirror = Mirror::none}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { check_maze_request(QStringLiteral("maze"), c.request); }), c.message);
}

TEST(MazeListings, TheDiagonalSetIsReadWhereNamedAndTheMirrorCompletesTheStraightOne)
{
    WorkFolder folder;
    const std::string view = "DEFB 1\r\nDEFB 128+12,16, 128,0,0,0,0,0,0,0\r\n\r\n" + fixture::total_line(11);
    write_bytes(folder / "sprites90.txt", "S902F0\r\n" + view);
    write_bytes(folder / "sprites45.txt", "S452F0\r\n" + view);

    const MazeListings straight_only = read_maze_listings(folder / "sprites90.txt", {.mirror = Mirror::y});
    EXPECT_EQ(straight_only.straight.views.at(0).name, "S902F0");
    EXPECT_FALSE(straight_only.diagonal);
    EXPECT_EQ(straight_only.sources().straight, &straight_only.straight);
    EXPECT_EQ(straight_only.sources().diagonal, nullptr);
    EXPECT_TRUE(straight_only.sources().mirror_y);

    const MazeListings both = read_maze_listings(folder / "sprites90.txt", {.diagonal_set = folder / "sprites45.txt"});
    ASSERT_TRUE(both.diagonal);
    EXPECT_EQ(both.diagonal->views.at(0).name, "S452F0");
    EXPECT_EQ(both.sources().diagonal, &*both.diagonal);
    EXPECT_FALSE(both.sources().mirror_y);
}

}  // namespace
}  // namespace korvel
