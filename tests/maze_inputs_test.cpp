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
    // Turns a thrown Failure into its message. Exceptions of other types are not caught and reach
    // gtest.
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
    // An omitted at or facing falls back to the map's start independently of the other one, as the
    // second and third cases show.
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
    // Every case reads the same map, so its size stays 5 by 4 whatever the standpoint.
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
    // display_name gives the map's name as the messages print it, so the expected texts hold
    // wherever WorkFolder places the file.
    const QString map = display_name(folder / "hall.txt");
    // (3,2) is the wall named above and (0,0) is the corner. (5,1) is one column past the last
    // one, column 4, and (1,-1) lies above row 0.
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
    // The same request is used against three states of the file.
    const MazeRequest request{.map = folder / "hall.txt", .at = MapSquare{1, 1}};
    EXPECT_EQ(read_maze_ground(request).standpoint, (Standpoint{{1, 1}, Facing::e}));
    // In the rewritten map the square (1,1) is a '#', so the unchanged request must now be
    // refused.
    write_bytes(folder / "hall.txt", "###\n##^\n");
    EXPECT_NE(refusal([&] { read_maze_ground(request); }), std::nullopt);
    std::filesystem::remove(folder / "hall.txt");
    // With the file gone, the refusal must name hall.txt. value_or turns a missing refusal into an
    // empty string, whose find then fails the check.
    EXPECT_NE(refusal([&] { read_maze_ground(request); }).value_or("").find("hall.txt"), std::string::npos);
}

TEST(MazeRequestCheck, RefusesWhatNoMapCouldDraw)
{
    // None of these paths exist, yet some cases pass, so check_maze_request decides from the
    // request alone.
    const std::filesystem::path map = "/maps/hall.txt";
    const std::filesystem::path diagonal = "/sets/sprites45.txt";
    // The cases cover a missing map, mirror x, mirror xy with a diagonal set, and a diagonal
    // facing without --diagonal-set. They also cover a diagonal facing with a wall that has no
    // diagonal listing, and straight facings, which need no diagonal listings.
    const struct {
        MazeRequest request;
        // nullopt where the request is accepted.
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
        {{.map = map, .diagonal_set = diagonal, .facing = Facing::se, .walls = {{'D', "/sets/door90.txt"}}},
         "Параметр --facing: «se» — диагональное направление, для него нужен диагональный листинг каждой грани, "
         "а у грани «D» его нет: --wall D:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ."},
        {{.map = map, .diagonal_set = diagonal, .facing = Facing::se,
          .walls = {{'D', "/sets/door90.txt", "/sets/door45.txt"}}},
         std::nullopt},
        {{.map = map, .facing = Facing::s, .walls = {{'D', "/sets/door90.txt"}}}, std::nullopt},
        {{.map = map, .facing = Facing::w, .mirror = Mirror::none}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refusal([&] { check_maze_request(QStringLiteral("maze"), c.request); }), c.message);
}

TEST(MazeListings, TheDiagonalSetIsReadWhereNamedAndTheMirrorCompletesTheStraightOne)
{
    WorkFolder folder;
    // One view entry with CRLF line endings and a blank line before the total. The same text goes
    // under two different view names.
    const std::string view = "DEFB 1\r\nDEFB 128+12,16, 128,0,0,0,0,0,0,0\r\n\r\n" + fixture::total_line(11);
    write_bytes(folder / "sprites90.txt", "S902F0\r\n" + view);
    write_bytes(folder / "sprites45.txt", "S452F0\r\n" + view);

    // With only the straight listing and mirror y, sources() points at that listing, has no
    // diagonal and asks for y mirroring.
    const MazeListings straight_only = read_maze_listings(folder / "sprites90.txt", {.mirror = Mirror::y});
    EXPECT_EQ(straight_only.straight.views.at(0).name, "S902F0");
    EXPECT_FALSE(straight_only.diagonal);
    EXPECT_EQ(straight_only.sources().straight, &straight_only.straight);
    EXPECT_EQ(straight_only.sources().diagonal, nullptr);
    EXPECT_TRUE(straight_only.sources().mirror_y);

    // With a diagonal set and no mirror given, mirror_y comes out false.
    const MazeListings both = read_maze_listings(folder / "sprites90.txt", {.diagonal_set = folder / "sprites45.txt"});
    ASSERT_TRUE(both.diagonal);
    EXPECT_EQ(both.diagonal->views.at(0).name, "S452F0");
    // sources() hands out pointers to the MazeListings' own members, not to copies, so they are
    // valid only while that object lives.
    EXPECT_EQ(both.sources().diagonal, &*both.diagonal);
    EXPECT_FALSE(both.sources().mirror_y);
}

// A door face beside the main one, in a map with a door D and a gate G: a letter needs its --wall,
// and each face's listing of a set names the same levels and positions as the main face's.
TEST(WallFaces, RefusesALetterWithoutItsListingsAndAnotherGrid)
{
    WorkFolder folder;
    // D lies at row 1, column 2 and G at row 3, column 3, with both counted from 1 as in the
    // messages below.
    write_bytes(folder / "hall.txt", "#D#\n#^.\n#.G\n");
    // Builds a listing with one single-entry view for each name and a total of 11 for each view.
    const auto listing = [](const std::vector<std::string>& names) {
        std::string text;
        for (const std::string& name : names)
            text += name + "\nDEFB 1\nDEFB 128+12,16,255,0,0,0,0,0,0,0\n\n";
        return text + fixture::total_line(11 * std::ssize(names));
    };
    write_bytes(folder / "brick90.txt", listing({"S902F0", "S902L1", "S903F0"}));
    write_bytes(folder / "brick45.txt", listing({"S452F0", "S452L1"}));
    write_bytes(folder / "door90.txt", listing({"S903F0", "S902L1", "S902F0"}));  // the same grid in another order
    write_bytes(folder / "door45.txt", listing({"S452F0", "S452L1"}));
    // deep90 has one view more than brick90, S904F0, and narrow45 has one view fewer than brick45,
    // S452L1.
    write_bytes(folder / "deep90.txt", listing({"S902F0", "S902L1", "S903F0", "S904F0"}));
    write_bytes(folder / "narrow45.txt", listing({"S452F0"}));
    const QString hall = display_name(folder / "hall.txt");
    const QString brick90 = display_name(folder / "brick90.txt");
    const QString brick45 = display_name(folder / "brick45.txt");
    const QString deep90 = display_name(folder / "deep90.txt");
    const QString narrow45 = display_name(folder / "narrow45.txt");
    const WallRequest door{'D', folder / "door90.txt", folder / "door45.txt"};
    // The gate has only a straight listing. These checks accept that; the walk's own check is the
    // one that wants every face's diagonal.
    const WallRequest gate{'G', folder / "door90.txt"};
    const struct {
        const char* what;
        std::vector<WallRequest> walls;
        std::optional<QString> message;
    } cases[] = {
        {"no --wall", {}, "Карта «" + hall + "», строка 1, столбец 2: стена грани «D», а листинга этой грани нет: "
                              "--wall D:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]."},
        {"the gate's missing", {door}, "Карта «" + hall + "», строка 3, столбец 3: стена грани «G», а листинга этой "
                                       "грани нет: --wall G:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]."},
        {"both faces", {gate, door}, std::nullopt},
        {"a level more", {door, {'G', folder / "deep90.txt"}},
         "Листинг «" + deep90 + "» (--wall G): его виды S90… стоят на другой сетке уровней и мест, чем виды "
             "листинга «" + brick90 + "»: вид «S904F0» есть только в «" + deep90 + "»."},
        {"a position fewer", {{'D', folder / "door90.txt", folder / "narrow45.txt"}, gate},
         "Листинг «" + narrow45 + "» (--wall D): его виды S45… стоят на другой сетке уровней и мест, чем виды "
             "листинга «" + brick45 + "»: вид «S452L1» есть только в «" + brick45 + "»."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The map check runs before the listings are read, so a letter with no --wall is reported
        // before any grid comparison.
        const MazeRequest request{.map = folder / "hall.txt", .diagonal_set = folder / "brick45.txt", .walls = c.walls};
        const std::optional<std::string> refused = refusal([&] {
            check_wall_faces(read_maze_ground(request).map, request);
            read_maze_listings(folder / "brick90.txt", request);
        });
        // An expected QString becomes a std::string for comparison with the Failure's text.
        EXPECT_EQ(refused, c.message ? std::optional(c.message->toStdString()) : std::nullopt);
    }
}

// A walk's or an engine's renderer draws the faces' views of a set as one set: with --diagonal-set
// every --wall gives its diagonal listing, and the faces' listings of a set carry attribute bytes
// all or none.
TEST(WallFaces, AWalkWantsEveryFacesDiagonalAndOneKindOfEntriesASet)
{
    WorkFolder folder;
    const std::string plain = "DEFB 1\nDEFB 128+12,16,255,0,0,0,0,0,0,0\n\n" + fixture::total_line(11);
    // Coloured entries carry one more value between the position and the eight bytes, the
    // attribute byte, so their total is 12 rather than 11.
    const std::string coloured = "DEFB 1\nDEFB 128+12,16,56,255,0,0,0,0,0,0,0\n\n" + fixture::total_line(12);
    write_bytes(folder / "brick90.txt", "S902F0\n" + plain);
    write_bytes(folder / "brick45.txt", "S452F0\n" + plain);
    write_bytes(folder / "door90.txt", "S902F0\n" + plain);
    write_bytes(folder / "door45.txt", "S452F0\n" + plain);
    write_bytes(folder / "red90.txt", "S902F0\n" + coloured);
    write_bytes(folder / "red45.txt", "S452F0\n" + coloured);
    const auto name = [&](const char* file) { return display_name(folder / file); };
    const std::filesystem::path brick45 = folder / "brick45.txt";
    // A diagonal set needs every --wall's diagonal listing, but a straight-only wall passes
    // without one. In each set, a face's listing must match brick's in carrying attribute bytes or
    // not.
    const struct {
        const char* what;
        std::filesystem::path diagonal_set;
        WallRequest wall;
        std::optional<QString> message;
    } cases[] = {
        {"every face's diagonal", brick45, {'D', folder / "door90.txt", folder / "door45.txt"}, std::nullopt},
        {"no diagonal set", {}, {'D', folder / "door90.txt"}, std::nullopt},
        {"a face without its diagonal", brick45, {'D', folder / "door90.txt"},
         "Параметр --wall D: у грани нет диагонального листинга, а с --diagonal-set лабиринт рисует диагональные "
         "виды каждой грани: дайте его как --wall D:ПРЯМОЙ:ДИАГОНАЛЬНЫЙ."},
        {"attribute bytes in a face's straight set", {}, {'D', folder / "red90.txt"},
         "Листинг «" + name("red90.txt") + "» с байтами атрибутов, а «" + name("brick90.txt") + "» без них: лабиринт "
             "рисует виды одного набора всех граней одним кодом, и их листинги должны быть все с атрибутами или все "
             "без."},
        {"attribute bytes in a face's diagonal set", brick45, {'D', folder / "door90.txt", folder / "red45.txt"},
         "Листинг «" + name("red45.txt") + "» с байтами атрибутов, а «" + name("brick45.txt") + "» без них: лабиринт "
             "рисует виды одного набора всех граней одним кодом, и их листинги должны быть все с атрибутами или все "
             "без."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // No map is given: this case only reads the listings and checks them together.
        const MazeRequest request{.diagonal_set = c.diagonal_set, .walls = {c.wall}};
        const std::optional<std::string> refused = refusal([&] {
            const MazeListings listings = read_maze_listings(folder / "brick90.txt", request);
            // brick90's path is passed again so the messages can name the main straight listing.
            check_walk_listings(listings, folder / "brick90.txt", request);
        });
        EXPECT_EQ(refused, c.message ? std::optional(c.message->toStdString()) : std::nullopt);
    }
}

TEST(WallFaces, EachFacesListingsAreGivenToTheFramesUnderItsNumber)
{
    WorkFolder folder;
    const std::string view = "DEFB 1\nDEFB 128+12,16,255,0,0,0,0,0,0,0\n\n" + fixture::total_line(11);
    write_bytes(folder / "brick90.txt", "S902F0\n" + view);
    write_bytes(folder / "door90.txt", "S902F0\n" + view);
    write_bytes(folder / "door45.txt", "S452F0\n" + view);
    write_bytes(folder / "gate90.txt", "S902F0\n" + view);
    // Two faces: D with both listings and G with a straight one only, mirrored in y.
    const MazeRequest request{
        .mirror = Mirror::y,
        .walls = {{'D', folder / "door90.txt", folder / "door45.txt"}, {'G', folder / "gate90.txt"}},
    };
    const MazeListings listings = read_maze_listings(folder / "brick90.txt", request);
    ASSERT_EQ(listings.walls.size(), 2u);
    const FrameSources sources = listings.sources();
    EXPECT_TRUE(sources.mirror_y);
    ASSERT_EQ(sources.other_faces.size(), 2u);
    // other_faces keeps the --wall order. The face numbers 5 and 8 are what frames look listings
    // up by, as the last line shows for 5.
    EXPECT_EQ(sources.other_faces[0].face, 5);
    EXPECT_EQ(sources.other_faces[0].straight, &listings.walls[0].straight);
    EXPECT_EQ(sources.other_faces[0].diagonal, &*listings.walls[0].diagonal);
    EXPECT_EQ(sources.other_faces[1].face, 8);
    EXPECT_EQ(sources.other_faces[1].straight, &listings.walls[1].straight);
    // A face without its own diagonal listing gets a null diagonal, not the main set's.
    EXPECT_EQ(sources.other_faces[1].diagonal, nullptr);
    // listing() returns a reference into the faces' listings; for set diagonal and face 5, that is
    // D's own diagonal listing.
    EXPECT_EQ(&sources.listing(ViewSet::diagonal, 5), &*listings.walls[0].diagonal);
}

}  // namespace
}  // namespace korvel
