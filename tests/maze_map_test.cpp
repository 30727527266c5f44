/*
 * Tests for the maze map reader. They check that parse_maze_map refuses bad text with a Failure
 * that names the file, line and column. They check the width, height, row-major faces and start it
 * builds from good text, and that squares outside the map read as walls of face 1. They also check
 * that first_square_of_other_face scans row by row and that refuse_map_square names a square by
 * its one-based line and column.
 */
#include <gtest/gtest.h>

#include <QString>

#include <optional>

#include "common/failure.h"
#include "scene/maze_map.h"

namespace korvel {
namespace {

// Only named in messages: parse_maze_map is handed text directly, so nothing is read from this
// path.
const std::filesystem::path map_file = "/maps/hall.txt";

// One refused text and the one-based line and column its message must name.
struct BadMap {
    const char* what;
    std::string text;
    int line;
    int column;
};

TEST(MazeMapReader, RefusesABadMapAtItsLineAndColumn)
{
    // "^" plus 63 floor squares and "#" is 65 characters, so the 65th column is refused; tall's 64
    // lines plus "#" make a 65th line.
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
        {"a letter beyond Z", "#^\n#[#\n", 2, 2},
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
            // Only the place in the message is checked, not the reason that follows it.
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
    // Faces run row-major with index y * width + x: '#' is face 1, floor and the start are 0, so
    // "#^" over ".#" gives {1, 0, 0, 1}. In "other faces", "D" is 5, "Z" is 27 and "V" is 23.
    const std::vector<Good> cases = {
        {"CR LF line ends", "#^\r\n.#\r\n", {2, 2, {1, 0, 0, 1}, {{1, 0}, Facing::n}}},
        // A short line padded with floor, an empty line a floor row, blank lines at the end no rows.
        {"padding and blank lines", "#\n  <\n\n.#\n\n  \n",
         {3, 4, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, {{2, 1}, Facing::w}}},
        {"byte order mark and trailing blanks", "\xEF\xBB\xBFv" + std::string(70, ' '), {1, 1, {0}, {{0, 0}, Facing::s}}},
        {"east, no final newline", "#>#", {3, 1, {1, 0, 1}, {{1, 0}, Facing::e}}},
        // A capital letter a wall of face 2 ("A") to 27 ("Z"); a small "v" still the start.
        {"other faces", "#D.\nZ.A\nVv\n", {3, 3, {1, 5, 0, 27, 0, 2, 23, 0, 0}, {{1, 2}, Facing::s}}},
    };
    for (const Good& good : cases) {
        SCOPED_TRACE(good.what);
        const MazeMap map = parse_maze_map(good.text, map_file);
        EXPECT_EQ(map.width, good.expected.width);
        EXPECT_EQ(map.height, good.expected.height);
        EXPECT_EQ(map.faces, good.expected.faces);
        EXPECT_EQ(map.start, good.expected.start);
    }
}

TEST(MazeMapReader, TakesTheLargestMap)
{
    // 63 walls and then "^" put the start at x 63 of a 64 by 64 map, the largest accepted.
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
    // A 2 by 2 map: one step past any edge, in each of the four directions, must read as a wall.
    const MazeMap map = parse_maze_map(".^\n#.\n", map_file);
    const std::vector<std::pair<MapSquare, bool>> cases = {
        {{0, 0}, false}, {{1, 0}, false}, {{0, 1}, true}, {{1, 1}, false},
        {{-1, 0}, true}, {{2, 0}, true},  {{0, -1}, true}, {{0, 2}, true},
    };
    for (const auto& [square, wall] : cases)
        EXPECT_EQ(map.wall(square), wall) << square.x << "," << square.y;
}

TEST(MazeMapReader, EachSquareKeepsItsFaceAndOutsideIsTheMainOne)
{
    // "B" has face 3. Outside squares give face 1, as "#" does, and a square is a wall exactly
    // when its face is not 0.
    const MazeMap map = parse_maze_map("#B\n^.\n", map_file);
    const std::vector<std::pair<MapSquare, int>> cases = {
        {{0, 0}, 1}, {{1, 0}, 3}, {{0, 1}, 0}, {{1, 1}, 0}, {{-1, 0}, 1}, {{2, 1}, 1}, {{0, 2}, 1},
    };
    for (const auto& [square, face] : cases) {
        EXPECT_EQ(map.face(square), face) << square.x << "," << square.y;
        EXPECT_EQ(map.wall(square), face != 0) << square.x << "," << square.y;
    }
}

TEST(MazeMapFaces, FindsTheFirstSquareOfAnotherFaceLineByLine)
{
    // Faces by row: {1, 0, 4}, {2, 0, 1}, {0, 4, 0}. The first square whose face is not in `known`
    // is returned, or nothing if there is none.
    const MazeMap map = parse_maze_map("#.C\nA^#\n.C.\n", map_file);
    const struct {
        std::vector<int> known;
        std::optional<MapSquare> first;
    } cases[] = {
        {{0, 1}, MapSquare{2, 0}},         // C on the first line comes before A on the second
        {{0, 1, 4}, MapSquare{0, 1}},      // then A
        {{0, 1, 2, 4}, std::nullopt},      // every face known
        {{1, 2, 4}, MapSquare{1, 0}},      // the floor too can be unknown
    };
    for (const auto& c : cases)
        EXPECT_EQ(first_square_of_other_face(map, c.known), c.first);
}

TEST(MazeMapFaces, ASquareIsNamedByTheLineAndColumnOfItsCharacter)
{
    try {
        refuse_map_square(map_file, {4, 2}, QStringLiteral("стена грани «Q»"));
        ADD_FAILURE() << "not refused";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Карта «/maps/hall.txt», строка 3, столбец 5: стена грани «Q».");
    }
}

}  // namespace
}  // namespace korvel
