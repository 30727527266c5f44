#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "common/failure.h"
#include "core/core.h"
#include "face/face_kind.h"
#include "tests/support.h"

namespace korvel {
namespace {

// The views of a pass assemble the face again and again; this progress window rewrites the point
// file, or removes it, when the bar reaches a given view, as an editor saving it in the middle of
// a pass would.
class ChangingFace : public fixture::RecordingProgress {
public:
    explicit ChangingFace(std::filesystem::path point_file) : point_file_(std::move(point_file)) {}

    void set_position(int position) override
    {
        RecordingProgress::set_position(position);
        if (position != at_view)
            return;
        if (face)
            fixture::write_bytes(point_file_, *face);
        else
            std::filesystem::remove(point_file_);
    }

    int at_view = -1;
    std::optional<std::string> face;  // none: the file is removed

private:
    std::filesystem::path point_file_;
};

// One core that keeps what earlier assemblies worked out and takes points a run at a time; one
// that starts every assembly from the file and projects every point on its own. Given the same faces, settings and commands,
// every listing, every preview and every failure must be the same. A fresh core per command would
// differ for good reasons, as state carries over from one command to the next, so both run the
// whole sequence.
class Twin {
public:
    explicit Twin(bool shortcuts)
    {
        core.work_dir = folder.path();
        core.keep_earlier_work(shortcuts);
        core.follow_runs(shortcuts);
    }

    std::string run(void (Core::*command)())
    {
        try {
            (core.*command)();
            return "done";
        } catch (const Failure& failure) {
            // The two folders differ; the messages must not otherwise.
            std::string message = failure.what();
            const std::string path = folder.path().string();
            for (std::size_t at; (at = message.find(path)) != std::string::npos;)
                message.replace(at, path.size(), "FOLDER");
            return message;
        }
    }

    std::string file(const char* name) const
    {
        return std::filesystem::exists(folder / name) ? fixture::read_bytes(folder / name) : std::string("(none)");
    }

    fixture::WorkFolder folder;
    ControlValues controls;
    ChangingFace progress{folder / "original.txt"};
    Core core{controls, progress};
};

struct Record {
    char kind;
    int x, y, z;
};

std::string point_file(const std::vector<Record>& records)
{
    std::string file;
    for (const Record& r : records)
        file += std::string(1, r.kind) + ' ' + std::to_string(r.x) + ' ' + std::to_string(r.y) + ' ' + std::to_string(r.z)
            + "\r\n";
    return file;
}

class RandomFaces {
public:
    explicit RandomFaces(unsigned seed) : random_(seed) {}

    int pick(int low, int high) { return int(random_() % unsigned(high - low + 1)) + low; }

    // A small face up to 24 pixels across, its corners first, sometimes with points of another
    // kind or off the front; now and then a single record, or a face in one row, so that the
    // assembly stops early or fails.
    std::string new_face()
    {
        records_.clear();
        switch (pick(0, 9)) {
        case 0: return "p 3 4 0";
        case 1: return "p 0 5 0\r\np 9 5 0\r\n";
        default: break;
        }
        const int width = pick(2, 24);
        const int height = pick(2, 24);
        records_ = {{'p', 0, 0, 0}, {'p', width, height, 0}};
        for (int i = pick(1, 40); i > 0; --i)
            records_.push_back({pick(0, 12) == 0 ? 'q' : 'p', pick(0, width), pick(0, height), pick(0, 5) == 0 ? pick(-3, 3) : 0});
        return point_file(records_);
    }

    // The same face with one point moved within it, or only its z changed: the same number of
    // points in the same box, which only the points themselves tell apart.
    std::string moved_point()
    {
        if (records_.size() < 3)
            return new_face();
        Record& record = records_[std::size_t(pick(2, int(records_.size()) - 1))];
        if (pick(0, 2) == 0)
            record.z += 1;
        else
            record.x = pick(0, records_[1].x);
        return point_file(records_);
    }

private:
    std::mt19937 random_;
    std::vector<Record> records_;
};

TEST(EarlierWork, ReusingItGivesWhatWorkingFromTheFileGives)
{
    RandomFaces faces(1217);
    const auto pick = [&](int low, int high) { return faces.pick(low, high); };
    void (Core::*const commands[])() = {&Core::source_surface, &Core::straight_perspective_set,
                                        &Core::diagonal_perspective_set};
    const char* const listings[] = {"source.txt", "sprites90.txt", "sprites45.txt"};
    int completed = 0;
    for (int sequence = 0; sequence < 60; ++sequence) {
        Twin kept(true);
        Twin fresh(false);
        const auto both = [&](auto change) {
            change(kept);
            change(fresh);
        };
        const auto set_text = [&](EditId edit, const std::string& text) {
            both([&](Twin& twin) { twin.controls.set_text(edit, QString::fromStdString(text)); });
        };
        const std::string first_face = faces.new_face();
        both([&](Twin& twin) { fixture::write_bytes(twin.folder / "original.txt", first_face); });
        set_text(Edit1, std::to_string(pick(1, 3)));
        set_text(Edit2, std::to_string(pick(0, 4)));
        for (int step = 0; step < 8; ++step) {
            switch (pick(0, 9)) {
            case 0:
            case 1: {
                const std::string face = pick(0, 1) ? faces.new_face() : faces.moved_point();
                both([&](Twin& twin) { fixture::write_bytes(twin.folder / "original.txt", face); });
                break;
            }
            case 2:
                set_text(EditId(pick(0, 1) ? Edit3 : Edit7), std::to_string(pick(8, 40)));
                break;
            case 3:
                set_text(EditId(pick(0, 1) ? Edit5 : Edit6), std::to_string(pick(8, 40)));
                break;
            case 4: {
                const CheckBoxId box = face_kinds[std::size_t(pick(0, 3))].box;
                const bool ticked = pick(0, 1);
                both([&](Twin& twin) { twin.controls.set_checked(box, ticked); });
                break;
            }
            default: {
                const int command = pick(0, 2);
                const int at_view = pick(0, 1) ? pick(1, 6) : -1;
                const std::string changed_face = pick(0, 2) ? faces.moved_point() : faces.new_face();
                both([&](Twin& twin) {
                    twin.progress.at_view = at_view;
                    twin.progress.face = changed_face;
                });
                const std::string outcome = kept.run(commands[command]);
                ASSERT_EQ(outcome, fresh.run(commands[command])) << "sequence " << sequence << ", step " << step;
                completed += outcome == "done" ? 1 : 0;
                for (const char* listing : listings)
                    ASSERT_EQ(kept.file(listing), fresh.file(listing)) << listing << ", sequence " << sequence;
                ASSERT_EQ(kept.core.image(), fresh.core.image()) << "sequence " << sequence << ", step " << step;
            }
            }
        }
    }
    EXPECT_GT(completed, 60);
}

std::string point_lines(int width, int height, bool filled)
{
    std::string lines;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (filled || x == 0 || y == 0 || x == width - 1 || y == height - 1 || x == y)
                lines += "p " + std::to_string(x) + ' ' + std::to_string(y) + " 0\r\n";
    return lines;
}

struct PassCase {
    const char* what = "";
    std::string face = {};
    std::vector<std::pair<EditId, const char*>> fields = {};
    std::vector<CheckBoxId> ticked = {};       // besides the four face kinds
    int change_at = -1;                        // the bar position at which the point file changes
    std::optional<std::string> new_face = {};  // none: the file is removed
    bool fails = false;
};

// Both perspective sets of larger faces, all four kinds ticked, with the point file changing in
// the middle of a pass: the listings, the preview, the steps of the bar and any failure must be
// the same either way.
TEST(EarlierWork, BothSetsGiveWhatWorkingFromTheFileGives)
{
    const std::string filled = point_lines(48, 40, true);
    const std::vector<std::pair<EditId, const char*>> filled_at_scale_one = {
        {Edit5, "48"}, {Edit3, "48"}, {Edit6, "40"}, {Edit7, "40"}};
    const PassCase cases[] = {
        {.what = "a dense face, the defaults", .face = filled, .fields = filled_at_scale_one},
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
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.what);
        Twin kept(true);
        Twin fresh(false);
        for (Twin* twin : {&kept, &fresh}) {
            fixture::write_bytes(twin->folder / "original.txt", c.face);
            fixture::write_bytes(twin->folder / "sprites90.txt", "previous\r\n");
            fixture::write_bytes(twin->folder / "sprites45.txt", "previous\r\n");
            for (const FaceKindControl& kind : face_kinds)
                twin->controls.set_checked(kind.box, true);
            for (const auto& [field, text] : c.fields)
                twin->controls.set_text(field, QString::fromUtf8(text));
            for (const CheckBoxId box : c.ticked)
                twin->controls.set_checked(box, true);
            twin->progress.at_view = c.change_at;
            twin->progress.face = c.new_face;
        }
        std::vector<std::string> outcomes;
        for (void (Core::*command)() : {&Core::straight_perspective_set, &Core::diagonal_perspective_set}) {
            outcomes.push_back(kept.run(command));
            EXPECT_EQ(fresh.run(command), outcomes.back());
        }
        EXPECT_EQ(kept.file("sprites90.txt"), fresh.file("sprites90.txt"));
        EXPECT_EQ(kept.file("sprites45.txt"), fresh.file("sprites45.txt"));
        EXPECT_EQ(kept.core.image(), fresh.core.image());
        EXPECT_EQ(kept.progress.positions, fresh.progress.positions);

        // Each case does what it says: a failing pass stops at the view after the change and
        // keeps the previous listing; the others write views.
        if (c.fails) {
            EXPECT_NE(outcomes.front(), "done");
            EXPECT_EQ(kept.progress.positions.back(), c.change_at);
            EXPECT_EQ(kept.file("sprites90.txt"), "previous\r\n");
        } else {
            EXPECT_EQ(outcomes, (std::vector<std::string>{"done", "done"}));
            EXPECT_NE(kept.file("sprites90.txt").find("DEFB"), std::string::npos);
            EXPECT_NE(kept.file("sprites45.txt").find("DEFB"), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace korvel
