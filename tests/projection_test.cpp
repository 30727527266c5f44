#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

#include "common/failure.h"
#include "core/core.h"
#include "listing/listing.h"
#include "projection/view_projection.h"
#include "tests/listing_views.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::Pixel;

// A progress window that lets a test act at every step of the bar.
class SteppingProgress : public fixture::RecordingProgress {
public:
    void set_position(int position) override
    {
        RecordingProgress::set_position(position);
        if (on_step)
            on_step(position);
    }

    std::function<void(int)> on_step;
};

class Projection : public ::testing::Test {
protected:
    Projection() { core.work_dir = folder.path(); }

    void write_face(const std::string& lines) { fixture::write_bytes(folder / "original.txt", lines); }

    std::string failure_of(void (Core::*command)())
    {
        try {
            (core.*command)();
        } catch (const Failure& failure) {
            return failure.what();
        }
        return "no failure";
    }

    QRgb preview(int x, int y) const { return core.image().pixel(x, y) & 0xFFFFFF; }

    fixture::ListingViews views_of(const char* listing) const
    {
        return fixture::listing_views(fixture::read_bytes(folder / listing));
    }

    fixture::WorkFolder folder;
    ControlValues controls;
    SteppingProgress progress;
    Core core{controls, progress};
};

// Two corners of a 176 by 176 face.
constexpr const char* corners = "p 0 0 0\r\np 175 175 0\r\n";

TEST_F(Projection, StraightSetWithDefaults)
{
    write_face(corners);
    core.straight_perspective_set();
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"min 0", "max 77", "show", "close"}));
    EXPECT_EQ(progress.positions.front(), 0);
    EXPECT_EQ(progress.positions.back(), 77);
    EXPECT_FALSE(progress.shown);

    const fixture::ListingViews views = views_of("sprites90.txt");
    // Level 2, centre: front corners at depth 1.092 and the side face on the wall x = 175, left
    // there by the views to the left.
    EXPECT_EQ(views.pixels.at("S902F0"), (std::set<Pixel>{{47, 15}, {208, 176}, {208, 15}, {166, 134}}));
    // Level 1's front faces lie at depth (0 - 20) * 0.007 < 0 and are never drawn.
    EXPECT_EQ(views.pixels.at("S901F0").count({47, 15}), 0u);
}

// With a depth coefficient of 1 the far corner of every block's side face is in sight, so every
// view writes a block.
TEST_F(Projection, ViewsComeLevelByLevelFromLeftToRight)
{
    write_face(corners);
    controls.set_text(Edit8, "1");
    controls.set_text(Edit1, "2");
    controls.set_text(Edit2, "3");
    core.straight_perspective_set();
    EXPECT_EQ(views_of("sprites90.txt").names,
              (std::vector<std::string>{"S901L1", "S901F0", "S901R1", "S902L1", "S902F0", "S902R1"}));
    EXPECT_EQ(progress.positions.back(), 6);

    // The diagonal grid: 3 / 1.5 = 2 rows a sweep, the odd rows first.
    controls.set_text(Edit1, "3");
    core.diagonal_perspective_set();
    EXPECT_EQ(views_of("sprites45.txt").names,
              (std::vector<std::string>{"S451L1", "S451F0", "S451R1", "S453L1", "S453F0", "S453R1", "S452L1",
                                        "S452F0", "S452R1", "S454L1", "S454F0", "S454R1"}));
    EXPECT_EQ(progress.positions.back(), 12);
}

TEST_F(Projection, DiagonalSetWithDefaults)
{
    write_face(corners);
    core.diagonal_perspective_set();
    EXPECT_EQ(progress.calls, (std::vector<std::string>{"min 0", "max 88", "show", "close"}));
    EXPECT_EQ(progress.positions.back(), 88);
    // Row 3, centre: the block's corner 1 * sqrt(2) * 176 deep; its front and side faces run back
    // to the right and to the left of it.
    EXPECT_EQ(views_of("sprites45.txt").pixels.at("S453F0"), (std::set<Pixel>{{128, 41}, {178, 131}, {78, 131}}));
}

TEST(ProjectPoint, Edges)
{
    const auto project = [](const type_point& point, Extended base, double offset_x = 0, double depth_coef = 1) {
        PassSettings pass;
        pass.depth_coef = depth_coef;
        pass.offset_x = offset_x;
        ViewProjection view(pass, 0, base);
        return project_point(point, view);
    };

    // u = 0 / 1 + 128 + offset_x; then + 0.5 and truncated toward zero.
    for (const auto& [offset_x, screen_x] : {std::pair{-129.2, 0}, {-129.5, -1}, {127.4, 255}, {127.5, 256}})
        EXPECT_EQ(project({'p', 0, 0, 0}, 1, offset_x).x, screen_x) << offset_x;

    // Depth 0 or below gives no position.
    EXPECT_FALSE(project({'p', 10, 10, 0}, 0).placed);
    const PointOnScreen behind = project({'p', 10, 10, -5}, 2);
    EXPECT_FALSE(behind.placed);
    EXPECT_EQ(behind.depth, -3.0);

    // 6000 deep is used as 5000; 0.004 deep as 0.01.
    const PointOnScreen far = project({'p', 50000, 0, 0}, 6000);
    EXPECT_EQ(far.depth, 5000.0);
    EXPECT_EQ((Pixel{far.x, far.y}), (Pixel{138, 96}));
    const PointOnScreen near = project({'p', 1, 0, 0}, 4, 0, 0.001);
    EXPECT_EQ(near.depth, 0.01);
    EXPECT_EQ((Pixel{near.x, near.y}), (Pixel{228, 96}));

    // The position is worked out for a point of any kind.
    const PointOnScreen other = project({'q', 3, 4, 0}, 1);
    EXPECT_EQ((Pixel{other.x, other.y}), (Pixel{131, 100}));

    // Far beyond the integer range the point is simply off the screen.
    EXPECT_EQ(project({'p', 0, 0, 0}, 1, 1e30).x, 2147483647);
}

// A one-record point file stops the assembly before any face size is set, so a fresh core
// projects the record itself at (0 + 0) / 1 + 128 - 123 + 0.5 and 0 / 1 + 96 - 90 + 0.5, in every
// view: the four levels draw one dot, the last in level 4's colour.
TEST_F(Projection, OnlyPointsOfKindPAreDrawnInTheirLevelsColour)
{
    controls.set_text(Edit1, "4");
    controls.set_text(Edit2, "0");
    controls.set_text(Edit4, "1");
    controls.set_text(Edit8, "1");
    controls.set_text(Edit9, "-123");
    controls.set_text(Edit10, "-90");

    write_face("p 0 0 0");
    core.straight_perspective_set();
    const std::string entry = "DEFB 1\r\nDEFB 128+0,0, 0,0,0,0,0,0,4,0\r\n\r\n";
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"),
              "S901F0\r\n" + entry + "S902F0\r\n" + entry + "S903F0\r\n" + entry + "S904F0\r\n" + entry
                  + fixture::total_line(44));
    for (int x = 14; x <= 16; ++x)
        for (int y = 17; y <= 19; ++y)
            EXPECT_EQ(preview(x, y), qRgb(128, 56, 1) & 0xFFFFFFu) << x << ',' << y;  // 80000: red 128, green 56, blue 1
    EXPECT_EQ(preview(13, 18), 0xFFFFFFu);
    EXPECT_EQ(preview(17, 18), 0xFFFFFFu);

    write_face("q 0 0 0");
    core.straight_perspective_set();
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), fixture::total_line(0));
    EXPECT_EQ(preview(15, 18), 0xFFFFFFu);
}

TEST_F(Projection, PassesWithoutViewsWriteTheTotalLineAlone)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    const struct {
        const char* levels_deep;
        const char* levels_wide;
        void (Core::*command)();
        const char* listing;
    } cases[] = {
        {"0", "11", &Core::straight_perspective_set, "sprites90.txt"},
        {"-1", "-2", &Core::straight_perspective_set, "sprites90.txt"},
        {"7", "-2", &Core::straight_perspective_set, "sprites90.txt"},
        {"1", "11", &Core::diagonal_perspective_set, "sprites45.txt"},
        {"-2", "11", &Core::diagonal_perspective_set, "sprites45.txt"},
    };
    for (const auto& c : cases) {
        controls.set_text(Edit1, c.levels_deep);
        controls.set_text(Edit2, c.levels_wide);
        progress.calls.clear();
        (core.*c.command)();
        EXPECT_EQ(fixture::read_bytes(folder / c.listing), "; \xE2\xF1\xE5\xE3\xEE: 0 \xE1\xE0\xE9\xF2\r\n")
            << c.levels_deep << ' ' << c.levels_wide;
        EXPECT_EQ(progress.calls, (std::vector<std::string>{"min 0", "max 0", "show", "close"}));
    }
}

TEST_F(Projection, OneViewPerLevelWhenNoneAside)
{
    write_face(corners);
    controls.set_text(Edit8, "1");
    for (const char* across : {"1", "0", "-1"}) {
        controls.set_text(Edit2, across);
        core.straight_perspective_set();
        EXPECT_EQ(views_of("sprites90.txt").names,
                  (std::vector<std::string>{"S901F0", "S902F0", "S903F0", "S904F0", "S905F0", "S906F0", "S907F0"}))
            << across;
    }
}

TEST_F(Projection, SettingsAreReadInOrderAfterTheAssembly)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    controls.set_text(Edit2, "x");
    controls.set_text(Edit8, "y");
    controls.set_text(Edit3, "z");
    EXPECT_EQ(failure_of(&Core::straight_perspective_set), "Поле «Желаемая ширина грани»: «z» — не целое число.");
    controls.set_text(Edit3, "176");
    EXPECT_EQ(failure_of(&Core::straight_perspective_set), "Поле «Уровней в ширину»: «x» — не целое число.");
    controls.set_text(Edit2, "11");
    EXPECT_EQ(failure_of(&Core::diagonal_perspective_set), "Поле «Коэффициент глубины»: «y» — не число.");
    EXPECT_TRUE(progress.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "sprites90.txt"));
}

TEST_F(Projection, AFailedPassLeavesThePreviousListingAndClosesTheProgress)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    fixture::write_bytes(folder / "sprites90.txt", "previous listing\r\n");
    fixture::write_bytes(folder / "sprites45.txt", "previous listing\r\n");

    // The point file disappears while the views are built.
    progress.on_step = [&](int position) {
        if (position == 3)
            std::filesystem::remove(folder / "original.txt");
    };
    EXPECT_NE(failure_of(&Core::straight_perspective_set).find("original.txt"), std::string::npos);
    EXPECT_EQ(progress.calls.back(), "close");
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), "previous listing\r\n");

    // A listing whose name is taken by a folder cannot be written.
    progress.on_step = nullptr;
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    std::filesystem::remove(folder / "sprites45.txt");
    std::filesystem::create_directory(folder / "sprites45.txt");
    fixture::write_bytes(folder / "sprites45.txt" / "keep.txt", "x");
    EXPECT_NE(failure_of(&Core::diagonal_perspective_set).find("sprites45.txt"), std::string::npos);
    EXPECT_FALSE(progress.shown);
    EXPECT_EQ(fixture::read_bytes(folder / "sprites45.txt" / "keep.txt"), "x");
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), "previous listing\r\n");
}

// korvel-cli without --preview draws none: the listings are those a drawing core writes.
TEST_F(Projection, ListingsDoNotDependOnThePreview)
{
    write_face(corners);
    controls.set_text(Edit8, "0.02");
    const auto listings_of = [this](Core& runner) {
        runner.source_surface();
        runner.straight_perspective_set();
        runner.diagonal_perspective_set();
        return std::vector<std::string>{fixture::read_bytes(folder / "source.txt"),
                                        fixture::read_bytes(folder / "sprites90.txt"),
                                        fixture::read_bytes(folder / "sprites45.txt")};
    };
    const std::vector<std::string> drawn = listings_of(core);
    EXPECT_FALSE(core.image().isNull());
    EXPECT_NE(drawn[1].find("S902F0"), std::string::npos);

    Core blind{controls, progress};
    blind.work_dir = folder.path();
    blind.draw_preview(false);
    EXPECT_EQ(listings_of(blind), drawn);
    EXPECT_TRUE(blind.image().isNull());
}

// --level-attributes: every entry of a view carries the value of its depth level, or row, the
// last value serving the deeper ones; the source view takes the first.
TEST_F(Projection, LevelAttributesShadeTheViewsByDepth)
{
    write_face(corners);
    controls.set_text(Edit8, "1");
    controls.set_text(Edit1, "3");
    controls.set_text(Edit2, "2");
    core.level_attributes = {10, 20, 30};
    const auto attributes_of = [this](const char* listing) {
        std::map<std::string, std::set<int>> by_view;
        for (const ListingView& view : parse_listing(fixture::read_bytes(folder / listing), listing).views)
            for (const ListingEntry& entry : view.entries)
                by_view[view.name].insert(entry.attribute ? int(*entry.attribute) : -1);
        return by_view;
    };

    core.straight_perspective_set();
    EXPECT_EQ(attributes_of("sprites90.txt"),
              (std::map<std::string, std::set<int>>{{"S901L1", {10}}, {"S901F0", {10}}, {"S901R1", {10}},
                                                    {"S902L1", {20}}, {"S902F0", {20}}, {"S902R1", {20}},
                                                    {"S903L1", {30}}, {"S903F0", {30}}, {"S903R1", {30}}}));

    core.level_attributes = {10, 20};
    core.diagonal_perspective_set();  // 3 / 1.5 = 2 rows a sweep: S451 to S454
    const auto diagonal = attributes_of("sprites45.txt");
    for (const auto& [name, attributes] : diagonal)
        EXPECT_EQ(attributes, (std::set<int>{name[3] == '1' ? 10 : 20})) << name;
    EXPECT_EQ(diagonal.count("S454F0"), 1u);

    core.source_surface();
    EXPECT_EQ(attributes_of("source.txt"), (std::map<std::string, std::set<int>>{{"SOURCE", {10}}}));
}

class SourceView : public Projection {};

TEST_F(SourceView, ListingAndPreviewOfASmallFace)
{
    write_face("p 0 0 0\r\np 1 0 0\r\np 0 1 0\r\n");
    core.source_surface();
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"),
              "SOURCE\r\nDEFB 1\r\nDEFB 128+1,5, 192,128,0,0,0,0,0,0\r\n\r\n; \xE2\xF1\xE5\xE3\xEE: 11 \xE1\xE0\xE9\xF2\r\n");
    EXPECT_EQ(preview(120, 24), 0u);
    EXPECT_EQ(preview(119, 23), 0u);
    EXPECT_EQ(preview(118, 24), 0xFFFFFFu);
    EXPECT_TRUE(progress.calls.empty());

    // Running it again gives the same file.
    const std::string first = fixture::read_bytes(folder / "source.txt");
    core.source_surface();
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"), first);
}

TEST_F(SourceView, DotInTheCornerOverTheGrid)
{
    write_face("p -40 -8 0\r\np 10 10 0\r\n");
    controls.set_checked(CheckBox3, true);
    core.source_surface();
    const QRgb black = 0, white = 0xFFFFFF, red = 0xFF0000;
    for (const auto& [x, y] : {Pixel{0, 0}, Pixel{0, 1}, Pixel{1, 0}, Pixel{1, 1}})
        EXPECT_EQ(preview(x, y), black) << x << ',' << y;
    EXPECT_EQ(preview(2, 0), red);      // the grid's top line, beside the dot
    EXPECT_EQ(preview(2, 2), white);
    EXPECT_EQ(preview(24, 572), red);   // vertical lines stop one row above the bottom
    EXPECT_EQ(preview(24, 573), white);
    EXPECT_EQ(preview(744, 100), red);
    EXPECT_EQ(preview(765, 552), red);
    EXPECT_EQ(preview(765, 553), white);
    EXPECT_EQ(preview(23, 1), white);
}

TEST_F(SourceView, FaceCheckBoxesArePutBack)
{
    write_face("p 0 0 0\r\np 1 1 0\r\n");
    controls.set_checked(CheckBox10, false);
    controls.set_checked(CheckBox7, true);
    controls.set_checked(CheckBox11, true);
    controls.set_checked(CheckBox12, true);
    core.source_surface();
    const auto boxes = [&] {
        return std::vector<bool>{controls.checked(CheckBox10), controls.checked(CheckBox7), controls.checked(CheckBox11),
                                 controls.checked(CheckBox12)};
    };
    EXPECT_EQ(boxes(), (std::vector<bool>{false, true, true, true}));

    fixture::write_bytes(folder / "source.txt", "previous\r\n");
    std::filesystem::remove(folder / "original.txt");
    EXPECT_NE(failure_of(&Core::source_surface).find("original.txt"), std::string::npos);
    EXPECT_EQ(boxes(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"), "previous\r\n");
}

TEST_F(SourceView, PointsOffTheScreenLeaveOnlyTheTotal)
{
    write_face("p 0 0 0\r\np 1 1 0\r\n");
    controls.set_text(Edit3, "300");
    controls.set_text(Edit5, "1");
    core.source_surface();
    // x = 0 lands on -22, x = 1 (scaled to 300) on 278: both off the screen.
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"), "; \xE2\xF1\xE5\xE3\xEE: 0 \xE1\xE0\xE9\xF2\r\n");
}

// The warnings are those of the last command: each command starts without any, and one that fails
// ends without any.
TEST_F(Projection, WarningsBelongToTheLastCommand)
{
    write_face(fixture::dark_face(176, 176));
    core.source_surface();
    ASSERT_EQ(core.warnings().size(), 1u);
    EXPECT_EQ(core.warnings()[0].kind, Warning::Kind::count_overflow);
    EXPECT_EQ(core.warnings()[0].text.toStdString(),
              "Вид «SOURCE»: записей 484, а однобайтный счётчик вмещает не больше 255 — игра прочтёт 228 и нарисует "
              "только первые 228.");

    controls.set_text(Edit8, QStringLiteral("x"));
    EXPECT_NE(failure_of(&Core::straight_perspective_set), "no failure");
    EXPECT_TRUE(core.warnings().empty());

    write_face(corners);
    core.source_surface();
    EXPECT_TRUE(core.warnings().empty());

    write_face(fixture::dark_face(176, 176));
    core.listing_counts = CountWidth::word;
    core.source_surface();
    EXPECT_TRUE(core.warnings().empty());
}

}  // namespace
}  // namespace korvel
