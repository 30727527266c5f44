#include <gtest/gtest.h>

#include <QImage>

#include <optional>
#include <string>
#include <vector>

#include "common/failure.h"
#include "face/face_kind.h"
#include "projection/core.h"
#include "tests/support.h"

namespace korvel {
namespace {

// A progress window that, once, rewrites or removes the point file when the bar reaches a given
// position, as an editor saving the file in the middle of a pass would.
class FileChangingProgress : public fixture::RecordingProgress {
public:
    void set_position(int position) override
    {
        RecordingProgress::set_position(position);
        if (position != at || done)
            return;
        done = true;
        if (new_face)
            fixture::write_bytes(point_file, *new_face);
        else
            std::filesystem::remove(point_file);
    }

    std::filesystem::path point_file;
    int at = -1;
    std::optional<std::string> new_face;  // none: the file is removed
    bool done = false;
};

std::string point_lines(int width, int height, bool filled)
{
    std::string lines;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (filled || x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == y)
                lines += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
    return lines;
}

struct Case {
    const char* what = "";
    std::string face = {};
    std::vector<std::pair<EditId, const char*>> fields = {};
    std::vector<CheckBoxId> ticked = {};  // besides the four face kinds
    int change_at = -1;                   // the bar position at which the point file changes
    std::optional<std::string> new_face = {};  // none: the file is removed
    bool fails = false;
};

// What one run of both perspective commands left behind.
struct Outcome {
    std::vector<std::string> messages;
    std::string straight;
    std::string diagonal;
    QImage preview;
    std::vector<int> positions;
};

Outcome run_both(const Case& c, int threads)
{
    fixture::WorkFolder folder;
    fixture::write_bytes(folder / "original.txt", c.face);
    fixture::write_bytes(folder / "sprites90.txt", "previous\r\n");
    fixture::write_bytes(folder / "sprites45.txt", "previous\r\n");
    ControlValues controls;
    for (const FaceKindControl& kind : face_kinds)
        controls.set_checked(kind.box, true);
    for (const auto& [field, text] : c.fields)
        controls.set_text(field, QString::fromUtf8(text));
    for (const CheckBoxId box : c.ticked)
        controls.set_checked(box, true);
    FileChangingProgress progress;
    progress.point_file = folder / "original.txt";
    progress.at = c.change_at;
    progress.new_face = c.new_face;
    Core core(controls, progress);
    core.work_dir = folder.path();
    core.set_threads(threads);
    core.hand_over_at_once(true);

    Outcome outcome;
    for (void (Core::*command)() : {&Core::straight_perspective_set, &Core::diagonal_perspective_set}) {
        try {
            (core.*command)();
            outcome.messages.push_back("done");
        } catch (const Failure& failure) {
            // The two runs work in different folders; the messages must not differ otherwise.
            std::string message = failure.what();
            for (std::size_t at; (at = message.find(folder.path().string())) != std::string::npos;)
                message.replace(at, folder.path().string().size(), "FOLDER");
            outcome.messages.push_back(message);
        }
    }
    outcome.straight = fixture::read_bytes(folder / "sprites90.txt");
    outcome.diagonal = fixture::read_bytes(folder / "sprites45.txt");
    outcome.preview = core.image();
    outcome.positions = progress.positions;
    return outcome;
}

// With two threads the views of a pass are worked out on a second thread ahead of the one that
// writes them; the listings, the preview, the steps of the bar and any failure must be those of
// one thread.
TEST(ParallelViews, TwoThreadsGiveWhatOneGives)
{
    const std::string filled = point_lines(48, 40, true);
    const std::vector<std::pair<EditId, const char*>> filled_at_scale_one = {
        {Edit5, "48"}, {Edit3, "48"}, {Edit6, "40"}, {Edit7, "40"}};
    const Case cases[] = {
        {.what = "a dense face, all four kinds, the defaults", .face = filled, .fields = filled_at_scale_one},
        {.what = "a sparse face made larger, a near grid moved off the centre, listing options",
         .face = point_lines(30, 20, false),
         .fields = {{Edit5, "30"}, {Edit6, "20"}, {Edit3, "176"}, {Edit7, "120"}, {Edit1, "4"}, {Edit2, "15"},
                    {Edit8, "0.01"}, {Edit4, "5"}, {Edit9, "-7.25"}, {Edit10, "10"}},
         .ticked = {CheckBox2, CheckBox4, CheckBox9}},
        {.what = "one block a level: the centre keeps its side wall",
         .face = filled,
         .fields = {{Edit5, "48"}, {Edit3, "48"}, {Edit6, "40"}, {Edit7, "40"}, {Edit2, "1"}}},
        {.what = "the face changes at view 9",
         .face = filled,
         .fields = filled_at_scale_one,
         .change_at = 9,
         .new_face = point_lines(30, 44, false)},
        {.what = "the file becomes one record at view 3",
         .face = filled,
         .fields = filled_at_scale_one,
         .change_at = 3,
         .new_face = "p 20 10 30\r\n"},
        {.what = "the point file vanishes at view 7",
         .face = filled,
         .fields = filled_at_scale_one,
         .change_at = 7,
         .fails = true},
        {.what = "a number goes bad at view 4",
         .face = filled,
         .fields = filled_at_scale_one,
         .change_at = 4,
         .new_face = "p 1 2 0\r\np 3 x 0\r\n",
         .fails = true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome one = run_both(c, 1);
        const Outcome two = run_both(c, 2);
        EXPECT_EQ(two.messages, one.messages);
        EXPECT_EQ(two.straight, one.straight);
        EXPECT_EQ(two.diagonal, one.diagonal);
        EXPECT_EQ(two.preview, one.preview);
        EXPECT_EQ(two.positions, one.positions);

        // Each case does what it says: a failing pass stops at the view after the change and
        // keeps the previous listing; the others write views.
        if (c.fails) {
            EXPECT_NE(one.messages.front(), "done");
            EXPECT_EQ(one.positions.back(), c.change_at);
            EXPECT_EQ(one.straight, "previous\r\n");
        } else {
            EXPECT_EQ(one.messages, (std::vector<std::string>{"done", "done"}));
            EXPECT_NE(one.straight.find("DEFB"), std::string::npos);
            EXPECT_NE(one.diagonal.find("DEFB"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace korvel
