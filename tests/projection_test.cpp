#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "projection/core.h"
#include "common/failure.h"
#include "tests/support.h"

namespace korvel {
namespace {

using Pixel = std::pair<int, int>;

// Watches a pass through its progress window: at every step of the bar it notes the view just
// built and the pixels of its cell grid, which put_sprite leaves as they were.
class ViewProbe : public fixture::RecordingProgress {
public:
    void set_position(int position) override
    {
        RecordingProgress::set_position(position);
        if (position == 0 || core == nullptr)
            return;
        names.push_back(core->sprite_name);
        std::set<Pixel> pixels;
        for (int x = 0; x < 256; ++x)
            for (int y = 0; y < 192; ++y)
                if (core->cell_grid.at(x / 8, y / 8, y % 8 + 1, 7 - x % 8))
                    pixels.insert({x, y});
        pixels_of[core->sprite_name] = pixels;
        if (on_step)
            on_step(position);
    }

    const Core* core = nullptr;
    std::vector<std::string> names;
    std::map<std::string, std::set<Pixel>> pixels_of;
    std::function<void(int)> on_step;
};

class Projection : public ::testing::Test {
protected:
    Projection()
    {
        core.work_dir = folder.path();
        probe.core = &core;
    }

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

    fixture::WorkFolder folder;
    ControlValues controls;
    ViewProbe probe;
    Core core{controls, probe};
};

std::vector<std::string> straight_names(int levels, int side)
{
    std::vector<std::string> names;
    for (int n = 1; n <= levels; ++n)
        for (int j = -side; j <= side; ++j)
            names.push_back("S90" + std::to_string(n) + (j < 0 ? "L" : j == 0 ? "F" : "R") + std::to_string(std::abs(j)));
    return names;
}

TEST_F(Projection, StraightSetWithDefaults)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    core.straight_perspective_set();

    const auto names = straight_names(7, 5);
    ASSERT_EQ(names.size(), 77u);
    EXPECT_EQ(names.front(), "S901L5");
    EXPECT_EQ(names.back(), "S907R5");
    EXPECT_EQ(probe.names, names);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"min 0", "max 77", "show", "close"}));
    EXPECT_EQ(probe.positions.front(), 0);
    EXPECT_EQ(probe.positions.back(), 77);
    EXPECT_FALSE(probe.shown);
    EXPECT_EQ(core.shift_y, -88.0);
    EXPECT_EQ(core.side_select, 1);

    // Level 2, centre: front corners at depth 1.092 and the side face on the wall x = 175, left
    // there by the views to the left.
    EXPECT_EQ(probe.pixels_of["S902F0"], (std::set<Pixel>{{47, 15}, {208, 176}, {208, 15}, {166, 134}}));
    // Level 1's front faces lie at depth (0 - 20) * 0.007 < 0 and are never drawn.
    EXPECT_EQ(probe.pixels_of["S901F0"].count({47, 15}), 0u);
}

TEST_F(Projection, DiagonalSetWritesOddRowsFirst)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    core.side_select = 7;
    core.diagonal_perspective_set();

    std::vector<std::string> names;
    for (int pass = 1; pass <= 2; ++pass)
        for (int c = 1; c <= 4; ++c)
            for (int j = -5; j <= 5; ++j)
                names.push_back("S45" + std::to_string(pass == 1 ? 2 * c - 1 : 2 * c) + (j < 0 ? "L" : j == 0 ? "F" : "R")
                                + std::to_string(std::abs(j)));
    ASSERT_EQ(names.size(), 88u);
    EXPECT_EQ(names[44], "S452L5");
    EXPECT_EQ(probe.names, names);
    EXPECT_EQ(probe.calls, (std::vector<std::string>{"min 0", "max 88", "show", "close"}));
    EXPECT_EQ(probe.positions.back(), 88);
    EXPECT_EQ(core.side_select, 7);

    // Row 3, centre: the block's corner 1 * sqrt(2) * 176 deep; its front and side faces run back
    // to the right and to the left of it.
    EXPECT_EQ(probe.pixels_of["S453F0"], (std::set<Pixel>{{128, 41}, {178, 131}, {78, 131}}));
}

TEST_F(Projection, ProjectPointEdges)
{
    core.clear_image1();
    core.depth_coef = 1;
    const auto project = [&](const type_point& point, extended base) {
        core.screen_x = -99;
        core.screen_y = -99;
        core.put_name_sprite();
        core.project_point(point, base, 20000);
        return std::pair{core.screen_x, core.screen_y};
    };
    const auto plotted = [&] { return core.cell_grid.occupied(core.screen_x / 8, core.screen_y / 8); };

    struct Case {
        double offset_x;
        int screen_x;
        bool visible;
    };
    // u = 0 / 1 + 128 + offset_x; then + 0.5 and truncated toward zero.
    for (const Case& c : {Case{-129.2, 0, true}, Case{-129.5, -1, false}, Case{127.4, 255, true}, Case{127.5, 256, false}}) {
        core.offset_x = c.offset_x;
        EXPECT_EQ(project({'p', 0, 0, 0}, 1).first, c.screen_x) << c.offset_x;
        EXPECT_EQ(core.screen_x >= 0 && core.screen_x <= 255 && plotted(), c.visible) << c.offset_x;
    }
    core.offset_x = 0;

    // Depth 0 or below: nothing is drawn and the screen position keeps its value.
    EXPECT_EQ(project({'p', 10, 10, 0}, 0), (std::pair{-99, -99}));
    EXPECT_EQ(project({'p', 10, 10, -5}, 2), (std::pair{-99, -99}));
    EXPECT_EQ(core.depth, -3.0);

    // 6000 deep is used as 5000; 0.004 deep as 0.01.
    EXPECT_EQ(project({'p', 50000, 0, 0}, 6000), (std::pair{138, 96}));
    EXPECT_EQ(core.depth, 5000.0);
    core.depth_coef = 0.001;
    EXPECT_EQ(project({'p', 1, 0, 0}, 4), (std::pair{228, 96}));
    EXPECT_EQ(core.depth, 0.01);

    // Only points of kind 'p' are drawn, though their position is worked out.
    core.depth_coef = 1;
    EXPECT_EQ(project({'q', 3, 4, 0}, 1), (std::pair{131, 100}));
    EXPECT_FALSE(plotted());
    EXPECT_EQ(preview(3 * 131, 3 * 100), 0xFFFFFFu);

    // Far beyond the integer range the point is simply off the screen.
    core.offset_x = 1e30;
    project({'p', 0, 0, 0}, 1);
    EXPECT_EQ(core.screen_x, 2147483647);
}

TEST_F(Projection, PreviewDotAndColour)
{
    core.clear_image1();
    core.depth_coef = 1;
    core.shift_x = -128;
    core.shift_y = -96;
    core.put_name_sprite();
    core.project_point({'p', 5, 6, 0}, 1, 4 * 20000);  // level 4: red 128, green 56, blue 1
    EXPECT_EQ(core.screen_x, 5);
    EXPECT_EQ(core.screen_y, 6);
    for (int x = 14; x <= 16; ++x)
        for (int y = 17; y <= 19; ++y)
            EXPECT_EQ(preview(x, y), qRgb(128, 56, 1) & 0xFFFFFFu) << x << ',' << y;
    EXPECT_EQ(preview(13, 18), 0xFFFFFFu);
    EXPECT_EQ(preview(17, 18), 0xFFFFFFu);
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
        probe.calls.clear();
        (core.*c.command)();
        EXPECT_EQ(fixture::read_bytes(folder / c.listing), "; \xE2\xF1\xE5\xE3\xEE: 0 \xE1\xE0\xE9\xF2\r\n")
            << c.levels_deep << ' ' << c.levels_wide;
        EXPECT_EQ(probe.calls, (std::vector<std::string>{"min 0", "max 0", "show", "close"}));
    }
}

TEST_F(Projection, OneViewPerLevelWhenNoneAside)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    core.side_select = 1;
    for (const char* across : {"1", "0", "-1"}) {
        controls.set_text(Edit2, across);
        probe.names.clear();
        core.straight_perspective_set();
        EXPECT_EQ(probe.names, straight_names(7, 0)) << across;
        EXPECT_EQ(core.side_select, 1);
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
    EXPECT_TRUE(probe.calls.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "sprites90.txt"));
}

TEST_F(Projection, AFailedPassLeavesThePreviousListingAndClosesTheProgress)
{
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    fixture::write_bytes(folder / "sprites90.txt", "previous listing\r\n");
    fixture::write_bytes(folder / "sprites45.txt", "previous listing\r\n");

    // The point file disappears while the views are built.
    probe.on_step = [&](int position) {
        if (position == 3)
            std::filesystem::remove(folder / "original.txt");
    };
    EXPECT_NE(failure_of(&Core::straight_perspective_set).find("original.txt"), std::string::npos);
    EXPECT_EQ(probe.calls.back(), "close");
    EXPECT_FALSE(probe.shown);
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), "previous listing\r\n");

    // A listing whose name is taken by a folder cannot be written.
    probe.on_step = nullptr;
    write_face("p 0 0 0\r\np 175 175 0\r\n");
    std::filesystem::remove(folder / "sprites45.txt");
    std::filesystem::create_directory(folder / "sprites45.txt");
    fixture::write_bytes(folder / "sprites45.txt" / "keep.txt", "x");
    EXPECT_NE(failure_of(&Core::diagonal_perspective_set).find("sprites45.txt"), std::string::npos);
    EXPECT_FALSE(probe.shown);
    EXPECT_EQ(fixture::read_bytes(folder / "sprites45.txt" / "keep.txt"), "x");
    EXPECT_EQ(fixture::read_bytes(folder / "sprites90.txt"), "previous listing\r\n");
}

class SourceView : public Projection {};

TEST_F(SourceView, ListingAndPreviewOfASmallFace)
{
    write_face("p 0 0 0\r\np 1 0 0\r\np 0 1 0\r\n");
    core.source_surface();
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"),
              "SOURCE\r\nDEFB 1\r\nDEFB 128+1,5, 192,128,0,0,0,0,0,0\r\n\r\n; \xE2\xF1\xE5\xE3\xEE: 11 \xE1\xE0\xE9\xF2\r\n");
    EXPECT_EQ(core.shift_x, 40.0);
    EXPECT_EQ(core.shift_y, 8.0);
    EXPECT_EQ(preview(120, 24), 0u);
    EXPECT_EQ(preview(119, 23), 0u);
    EXPECT_EQ(preview(118, 24), 0xFFFFFFu);
    EXPECT_TRUE(probe.calls.empty());

    // Running it again gives the same file.
    core.source_surface();
    EXPECT_EQ(core.byte_total, 11);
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
    EXPECT_EQ(core.point_count, 2);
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
    EXPECT_EQ(core.shift_x, -22.0);
    // x = 0 lands on -22, x = 1 (scaled to 300) on 278: both off the screen.
    EXPECT_EQ(fixture::read_bytes(folder / "source.txt"), "; \xE2\xF1\xE5\xE3\xEE: 0 \xE1\xE0\xE9\xF2\r\n");
}

}  // namespace
}  // namespace korvel
