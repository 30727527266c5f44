#include <gtest/gtest.h>

#include <QString>

#include "common/failure.h"
#include "scene/maze_map.h"

namespace korvel {
namespace {

const std::filesystem::path map_file = "/maps/hall.txt";

struct BadMap {
    const char* what;
    std::string text;
    int line;
    int column;
};

TEST(MazeMapReader, RefusesABadMapAtItsLineAndColumn)
{
    const std::string floor_63(63, '.');
    std::string tall = "^\n";
    for (int line = 2; line <= 64; ++line)
        tall += ".\n";
    const std::vector<BadMap> cases = {
        {"an empty file", "", 1, 1},
        {"only blank lines", "\n  \r\n", 3, 1},
        {"no start", "#.#\n#.#\n", 3, 1},
        {"a second start", "#^\n.>\n", 2, 2},
        {"a letter", "#^\n#x#\n", 2, 2},
        {"a tab", "#^\t#", 1, 3},
        {"a lone carriage return", "^\r#", 1, 2},
        {"a letter beyond ASCII", "^ \xC3\xA9", 1, 3},
        {"a 65th column", "^" + floor_63 + "#", 1, 65},
        {"a 65th line", tall + "#", 65, 1},
    };
    for (const BadMap& bad : cases) {
        SCOPED_TRACE(bad.what);
        try {
            parse_maze_map(bad.text, map_file);
            ADD_FAILURE() << "accepted";
        } catch (const Failure& failure) {
            const QString message = QString::fromStdString(failure.what());
            const QString place = QStringLiteral("«/maps/hall.txt», строка %1, столбец %2:").arg(bad.line).arg(bad.column);
            EXPECT_TRUE(message.contains(place)) << failure.what();
        }
    }
}

TEST(MazeMapReader, ReadsWallsFloorAndTheStart)
{
    struct Good {
        const char* what;
        std::string text;
        MazeMap expected;
    };
    const std::vector<Good> cases = {
        {"CR LF line ends", "#^\r\n.#\r\n", {2, 2, {1, 0, 0, 1}, {{1, 0}, Facing::n}}},
        // A short line padded with floor, an empty line a floor row, blank lines at the end no rows.
        {"padding and blank lines", "#\n  <\n\n.#\n\n  \n",
         {3, 4, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {{2, 1}, Facing::w}}},
        {"byte order mark and trailing blanks", "\xEF\xBB\xBFv" + std::string(70, ' '), {1, 1, {0}, {{0, 0}, Facing::s}}},
        {"east, no final newline", "#>#", {3, 1, {1, 0, 1}, {{1, 0}, Facing::e}}},
    };
    for (const Good& good : cases) {
        SCOPED_TRACE(good.what);
        const MazeMap map = parse_maze_map(good.text, map_file);
        EXPECT_EQ(map.width, good.expected.width);
        EXPECT_EQ(map.height, good.expected.height);
        EXPECT_EQ(map.walls, good.expected.walls);
        EXPECT_EQ(map.start, good.expected.start);
    }
}

TEST(MazeMapReader, TakesTheLargestMap)
{
    std::string text = std::string(63, '#') + "^\n";
    for (int line = 2; line <= max_map_side; ++line)
        text += std::string(max_map_side, '#') + "\n";
    const MazeMap map = parse_maze_map(text, map_file);
    EXPECT_EQ(map.width, 64);
    EXPECT_EQ(map.height, 64);
    EXPECT_EQ(map.start.square, (MapSquare{63, 0}));
}

TEST(MazeMapReader, SquaresOutsideTheMapAreWalls)
{
    const MazeMap map = parse_maze_map(".^\n#.\n", map_file);
    const std::vector<std::pair<MapSquare, bool>> cases = {
        {{0, 0}, false}, {{1, 0}, false}, {{0, 1}, true}, {{1, 1}, false},
        {{-1, 0}, true}, {{2, 0}, true},  {{0, -1}, true}, {{0, 2}, true},
    };
    for (const auto& [square, wall] : cases)
        EXPECT_EQ(map.wall(square), wall) << square.x << "," << square.y;
}

}  // namespace
}  // namespace korvel
