/*
 * Tests how FaceModel turns the records of original.txt into numbered point tables. The fixture
 * writes a face file into a fresh WorkFolder, ticks some of the four kind boxes in a ControlValues
 * and calls assemble_file, then reads entries back from points_straight or points_diagonal. The
 * tests pin the order of kinds in a table, the coordinates each kind gives, how scaling truncates,
 * the bounds and aspect, what survives an early stop, and which message a failed assembly throws
 * and how far it got first. Several tests reassemble one FaceModel repeatedly to show that each
 * result follows the current file, boxes and side_select.
 */
#include <gtest/gtest.h>

#include "common/failure.h"
#include "face/face_model.h"
#include "tests/support.h"

namespace korvel {
namespace {

// Compares a table entry by its coordinates alone; entries checks the kind separately.
struct XYZ {
    std::int32_t x, y, z;
    bool operator==(const XYZ&) const = default;
};

std::ostream& operator<<(std::ostream& out, const XYZ& p)
{
    return out << '(' << p.x << ", " << p.y << ", " << p.z << ')';
}

class FaceAssembly : public ::testing::Test {
protected:
    // Replaces original.txt with one "p x y 0" record per point, CRLF-ended, so z is always 0
    // here.
    void write_face(const std::vector<std::pair<int, int>>& points)
    {
        std::string file;
        for (const auto& [x, y] : points)
            file += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
        fixture::write_bytes(folder / "original.txt", file);
    }

    // Sets all four kind boxes at once, ticking only those given, so no box is inherited from the
    // defaults or an earlier call; the tables place these kinds in the order front, side, top,
    // bottom.
    void tick_only(std::initializer_list<CheckBoxId> boxes)
    {
        for (const CheckBoxId box : {CheckBox10, CheckBox7, CheckBox11, CheckBox12})
            controls.set_checked(box, std::find(boxes.begin(), boxes.end(), box) != boxes.end());
    }

    // The model's entries are numbered from 1, so entry k is element k - 1, and each one read must
    // be of kind 'p'.
    static std::vector<XYZ> entries(const PointTable& table, int first, int count)
    {
        std::vector<XYZ> out;
        for (int k = first; k < first + count; ++k) {
            EXPECT_EQ(table[std::size_t(k - 1)].kind, 'p') << "entry " << k;
            out.push_back({table[std::size_t(k - 1)].x, table[std::size_t(k - 1)].y, table[std::size_t(k - 1)].z});
        }
        return out;
    }

    void assemble(FaceModel::Projected projected = FaceModel::Projected::both)
    {
        face.assemble_file(folder / "original.txt", controls, projected);
    }

    // Turns a thrown Failure into its text, or "no failure", so a test can compare messages and
    // then inspect what the model kept.
    std::string failure_of_assembly()
    {
        try {
            assemble();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "no failure";
    }

    fixture::WorkFolder folder;
    ControlValues controls;
    FaceModel face;
};

TEST_F(FaceAssembly, DiagonalFrontAndSideRoundHalvesAsTruncationGives)
{
    write_face({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {0, 1}});
    assemble();
    ASSERT_EQ(face.point_count(), 14);
    // The front set maps x 1 and 2 both to 1, and each later x to one less than itself, with z
    // equal to the new x.
    EXPECT_EQ(entries(face.points_diagonal(), 1, 7),
              (std::vector<XYZ>{{0, 0, 0}, {1, 0, 1}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {4, 0, 4}, {0, 1, 0}}));
    EXPECT_EQ(entries(face.points_diagonal(), 8, 7),
              (std::vector<XYZ>{{0, 0, 0}, {0, 0, 1}, {0, 0, 1}, {-1, 0, 2}, {-2, 0, 3}, {-3, 0, 4}, {0, 1, 0}}));
}

TEST_F(FaceAssembly, AllFourKindsInTheirOrder)
{
    // Corners of a 4 by 2 face: width 4 over height 2 gives the aspect 2.
    write_face({{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    tick_only({CheckBox10, CheckBox7, CheckBox11, CheckBox12});
    assemble();
    ASSERT_EQ(face.point_count(), 16);
    EXPECT_EQ(face.aspect(), 2.0);
    // Side pins x at max_x 4 and takes x - min_x as z; top pins y at 0 and takes y times the
    // aspect as z, so (0, 2) becomes (0, 0, 4); bottom does the same at y 2.
    EXPECT_EQ(entries(face.points_straight(), 1, 16),
              (std::vector<XYZ>{{0, 0, 0}, {4, 0, 0}, {0, 2, 0}, {4, 2, 0},     // front
                                {4, 0, 0}, {4, 0, 4}, {4, 2, 0}, {4, 2, 4},     // side at max_x
                                {0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4},     // top
                                {0, 2, 0}, {4, 2, 0}, {0, 2, 4}, {4, 2, 4}}));  // bottom
    EXPECT_EQ(entries(face.points_diagonal(), 1, 16),
              (std::vector<XYZ>{{0, 0, 0}, {3, 0, 3}, {0, 2, 0}, {3, 2, 3},
                                {0, 0, 0}, {-2, 0, 3}, {0, 2, 0}, {-2, 2, 3},
                                {0, 0, 0}, {3, 0, 3}, {-2, 0, 3}, {0, 0, 6},
                                {0, 2, 0}, {3, 2, 3}, {-2, 2, 3}, {0, 2, 6}}));
}

TEST_F(FaceAssembly, AStraightOnlyAssemblyStillBuildsDiagonalEntryOne)
{
    // Side at max_x 5 takes z = x - 1, so (5, 0) becomes (5, 0, 4); top takes y 2 times the aspect
    // (5 - 1) / 2 = 2, so (1, 2) becomes (1, 0, 4).
    write_face({{5, 0}, {1, 0}, {1, 2}});
    tick_only({CheckBox7, CheckBox11});
    assemble(FaceModel::Projected::straight);
    ASSERT_EQ(face.point_count(), 6);
    EXPECT_EQ(entries(face.points_straight(), 1, 6),
              (std::vector<XYZ>{{5, 0, 4}, {5, 0, 0}, {5, 2, 0}, {5, 0, 0}, {1, 0, 0}, {1, 0, 4}}));
    // Only diagonal entry 1 is checked: a straight assembly writes that one too.
    EXPECT_EQ(entries(face.points_diagonal(), 1, 1), (std::vector<XYZ>{{-2, 0, 3}}));
}

// The diagonal views assemble the same face again and again; whatever changed since the last
// assembly, the diagonal set is that of the face as it is now.
TEST_F(FaceAssembly, DiagonalSetFollowsEveryChangeOfTheFace)
{
    const auto diagonal_set = [this] {
        assemble(FaceModel::Projected::diagonal);
        return entries(face.points_diagonal(), 1, face.point_count());
    };
    tick_only({CheckBox10});
    write_face({{4, 0}, {0, 0}, {0, 2}, {4, 2}, {1, 1}});
    EXPECT_EQ(diagonal_set(), (std::vector<XYZ>{{3, 0, 3}, {0, 0, 0}, {0, 2, 0}, {3, 2, 3}, {1, 1, 1}}));
    write_face({{4, 0}, {0, 0}, {0, 2}, {4, 2}, {3, 1}});
    EXPECT_EQ(diagonal_set(), (std::vector<XYZ>{{3, 0, 3}, {0, 0, 0}, {0, 2, 0}, {3, 2, 3}, {2, 1, 2}}));
    // Edit3 is the desired face width, named in the failure messages below; 88 halves x, so x 4
    // now gives what x 2 gave before.
    controls.set_text(Edit3, "88");
    EXPECT_EQ(diagonal_set(), (std::vector<XYZ>{{1, 0, 1}, {0, 0, 0}, {0, 2, 0}, {1, 2, 1}, {1, 1, 1}}));
    tick_only({CheckBox7});
    EXPECT_EQ(diagonal_set(), (std::vector<XYZ>{{0, 0, 1}, {0, 0, 0}, {0, 2, 0}, {0, 2, 1}, {0, 1, 1}}));

    // A straight command in between rebuilds entry 1 for its own kinds.
    tick_only({CheckBox10});
    // With the front ticked, the straight assembly rewrites diagonal entry 1 to the front's (1, 0,
    // 1) at width 88.
    assemble(FaceModel::Projected::straight);
    EXPECT_EQ(entries(face.points_diagonal(), 1, 1), (std::vector<XYZ>{{1, 0, 1}}));
    tick_only({CheckBox7});
    EXPECT_EQ(diagonal_set(), (std::vector<XYZ>{{0, 0, 1}, {0, 0, 0}, {0, 2, 0}, {0, 2, 1}, {0, 1, 1}}));
}

// The straight views of a command assemble the same face with side_select changing.
TEST_F(FaceAssembly, StraightSetFollowsSideSelectAndKinds)
{
    const auto straight_set = [this] {
        assemble(FaceModel::Projected::straight);
        return entries(face.points_straight(), 1, face.point_count());
    };
    write_face({{1, 0}, {4, 0}, {1, 2}});
    tick_only({CheckBox7});
    // side_select 1 puts the side at min_x 1 and 0 at max_x 4; z is x - min_x either way, 0 and 3.
    face.set_side_select(1);
    EXPECT_EQ(straight_set(), (std::vector<XYZ>{{1, 0, 0}, {1, 0, 3}, {1, 2, 0}}));
    face.set_side_select(0);
    EXPECT_EQ(straight_set(), (std::vector<XYZ>{{4, 0, 0}, {4, 0, 3}, {4, 2, 0}}));
    tick_only({CheckBox10, CheckBox7});
    EXPECT_EQ(straight_set(), (std::vector<XYZ>{{1, 0, 0}, {4, 0, 0}, {1, 2, 0}, {4, 0, 0}, {4, 0, 3}, {4, 2, 0}}));
    // Other bytes, the same points: the records read over the set do not stay.
    fixture::write_bytes(folder / "original.txt", "p 1 0 9\r\np 4 0 9\r\np 1 2 9\r\n");
    // Every record's third number is now 9, yet the set is unchanged: front z is 0 and side z
    // comes from x.
    EXPECT_EQ(straight_set(), (std::vector<XYZ>{{1, 0, 0}, {4, 0, 0}, {1, 2, 0}, {4, 0, 0}, {4, 0, 3}, {4, 2, 0}}));
}

TEST_F(FaceAssembly, FrontAndTopOnlyTakeNoRoomForTheOthers)
{
    write_face({{0, 0}, {4, 0}, {0, 2}, {4, 2}});
    // Without the side, top follows the front directly at entries 5 to 8.
    tick_only({CheckBox10, CheckBox11});
    assemble();
    ASSERT_EQ(face.point_count(), 8);
    EXPECT_EQ(entries(face.points_straight(), 5, 4), (std::vector<XYZ>{{0, 0, 0}, {4, 0, 0}, {0, 0, 4}, {4, 0, 4}}));
}

TEST_F(FaceAssembly, SideSelectOnePutsTheSideOnTheLeftWall)
{
    write_face({{1, 0}, {4, 0}, {1, 2}});
    tick_only({CheckBox7});
    face.set_side_select(1);
    assemble();
    EXPECT_EQ(entries(face.points_straight(), 1, 3), (std::vector<XYZ>{{1, 0, 0}, {1, 0, 3}, {1, 2, 0}}));
    // side_select 2 acts like 0 here; only 1 moves the side to min_x.
    face.set_side_select(2);
    assemble();
    EXPECT_EQ(entries(face.points_straight(), 1, 3), (std::vector<XYZ>{{4, 0, 0}, {4, 0, 3}, {4, 2, 0}}));
}

TEST_F(FaceAssembly, OneColumnFaceLiesFlatOnTopAndBottom)
{
    // Both points in column 3: width 0 over height 5 gives aspect 0, so top and bottom entries all
    // have z 0.
    write_face({{3, 0}, {3, 5}});
    tick_only({CheckBox11, CheckBox12});
    assemble();
    EXPECT_EQ(face.aspect(), 0.0);
    EXPECT_EQ(entries(face.points_straight(), 1, 4), (std::vector<XYZ>{{3, 0, 0}, {3, 0, 0}, {3, 5, 0}, {3, 5, 0}}));
}

TEST_F(FaceAssembly, ScaleBelowOneTruncatesNegativesTowardZeroAndKeepsEveryPoint)
{
    write_face({{-3, -3}, {5, 4}, {-1, 7}, {-2, -2}});
    // File sizes of 352 halve both coordinates: (5, 4) becomes (2, 2), (-3, -3) gives -1.5
    // truncated toward zero to -1, and (-1, 7) gives (0, 3); the two points meeting at (-1, -1)
    // are both kept.
    controls.set_text(Edit5, "352");
    controls.set_text(Edit6, "352");
    tick_only({CheckBox10});
    assemble();
    EXPECT_EQ(face.bounds().min_x, -1);
    EXPECT_EQ(face.bounds().max_y, 3);
    EXPECT_EQ(entries(face.points_straight(), 1, 4),
              (std::vector<XYZ>{{-1, -1, 0}, {2, 2, 0}, {0, 3, 0}, {-1, -1, 0}}));
}

TEST_F(FaceAssembly, BoundsStartAt32000)
{
    // Both points at 40000, yet min_x comes out 32000: the minimum starts there and no point
    // lowers it; the aspect comes out 1.
    write_face({{40000, 40000}, {40000, 40000}});
    assemble();
    EXPECT_EQ(face.bounds().min_x, 32000);
    EXPECT_EQ(face.bounds().max_x, 40000);
    EXPECT_EQ(face.aspect(), 1.0);
}

TEST_F(FaceAssembly, NoKindTickedLeavesEmptySets)
{
    write_face({{0, 0}, {1, 1}});
    tick_only({});
    assemble();
    EXPECT_EQ(face.point_count(), 0);
}

TEST_F(FaceAssembly, AOneRecordFileStopsRightAfterTheRead)
{
    write_face({{0, 0}, {3, 3}});
    assemble();
    controls.set_text(Edit3, "50");
    fixture::write_bytes(folder / "original.txt", "q 7 8 9");
    assemble();
    EXPECT_EQ(face.point_count(), 1);
    // Still 176, not 50: a one-record file ends assembly before the width control is read, and its
    // record lands unscaled in straight entry 0.
    EXPECT_EQ(face.face_width(), 176);
    EXPECT_EQ(face.points_straight()[0].kind, 'q');
    EXPECT_EQ((XYZ{face.points_straight()[0].x, face.points_straight()[0].y, face.points_straight()[0].z}), (XYZ{7, 8, 9}));
    EXPECT_EQ(face.points_diagonal()[1].kind, 'p');  // left from the earlier assembly
}

// Whether the file holds a point is that file's own, also when the views of a command find it
// again after a file of one record or one without points.
TEST_F(FaceAssembly, HasPointsTellsOfTheFileJustRead)
{
    // Alternates files with and without 'p' records, so a stale answer from the previous read
    // would show.
    const std::string face_file = "p 0 0 0\r\np 3 3 0\r\n";
    const struct {
        std::string bytes;
        bool has_points;
    } reads[] = {{face_file, true},
                 {"q 7 8 9", false},
                 {face_file, true},
                 {"q 0 0 0\r\nq 3 3 0\r\n", false},
                 {face_file, true}};
    for (const auto& read : reads) {
        fixture::write_bytes(folder / "original.txt", read.bytes);
        assemble(FaceModel::Projected::straight);
        EXPECT_EQ(face.has_points(), read.has_points) << read.bytes;
    }
}

TEST_F(FaceAssembly, FailuresStopWhereTheyArise)
{
    write_face({{0, 0}, {2, 0}, {0, 1}});

    // A non-integer desired height fails after the width got its default 176 and the three points
    // were read, but before the height was set.
    controls.set_text(Edit7, "высота");
    EXPECT_EQ(failure_of_assembly(), "Поле «Желаемая высота грани»: «высота» — не целое число.");
    EXPECT_EQ(face.face_width(), 176);
    EXPECT_EQ(face.face_height(), 0);
    EXPECT_EQ(face.point_count(), 3);

    controls.set_text(Edit7, "176");
    controls.set_text(Edit5, "0");
    // File width 0 under a nonzero desired width is a division by zero; with both 0 the message
    // turns to 0/0 and names both fields.
    EXPECT_EQ(failure_of_assembly(), "Деление на ноль: поле «Ширина спрайта грани в файле» равно 0.");

    controls.set_text(Edit3, "0");
    EXPECT_EQ(failure_of_assembly(),
              "Недопустимая операция 0/0: поля «Желаемая ширина грани» и «Ширина спрайта грани в файле» равны 0.");

    controls.set_text(Edit3, "2000000000");
    controls.set_text(Edit5, "1");
    EXPECT_NE(failure_of_assembly().find("Грань слишком велика"), std::string::npos);
}

TEST_F(FaceAssembly, PointsInOneRowCannotBeAssembled)
{
    write_face({{0, 4}, {2, 4}, {5, 4}});
    const std::string message = failure_of_assembly();
    EXPECT_EQ(message.rfind("Деление на ноль: все точки грани после масштабирования лежат в одной строке", 0), 0u)
        << message;
    EXPECT_EQ(face.point_count(), 3);

    write_face({{1, 1}, {1, 1}});
    EXPECT_EQ(failure_of_assembly().rfind("Недопустимая операция 0/0", 0), 0u);

    // A desired height so small that every row truncates to one value.
    write_face({{0, 0}, {2, 5}});
    // With desired height 1, rows 0 and 5 truncate to one value, so the height is again zero.
    controls.set_text(Edit7, "1");
    EXPECT_EQ(failure_of_assembly().rfind("Деление на ноль", 0), 0u);
}

TEST_F(FaceAssembly, FaceSetsBeyondTheCapacityAreRefused)
{
    // point_capacity / 4 + 1 records, the first unlike the rest; reserve allows seven bytes for
    // each.
    std::string file = "p0 1 0\n";
    file.reserve(std::size_t(point_capacity / 4 + 1) * 7);
    for (int i = 0; i < point_capacity / 4; ++i)
        file += "p0 0 0\n";
    fixture::write_bytes(folder / "original.txt", file);
    tick_only({CheckBox10, CheckBox7, CheckBox11, CheckBox12});
    // Four kinds need 4 * (point_capacity / 4 + 1) entries, more than the capacity, and are
    // refused; three kinds need three times that and assemble.
    EXPECT_NE(failure_of_assembly().find("больше предела в 6000000"), std::string::npos);
    tick_only({CheckBox10, CheckBox7, CheckBox11});
    assemble();
    EXPECT_EQ(face.point_count(), 3 * (point_capacity / 4 + 1));
}

}  // namespace
}  // namespace korvel
