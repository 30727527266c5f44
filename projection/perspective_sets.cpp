#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "common/numbers.h"
#include "listing/view_name.h"
#include "projection/core.h"
#include "projection/view_pipeline.h"

namespace korvel {

namespace {

// Levels take their colour from n * 20000 read as red, green and blue bytes; beyond 24 bits only
// the low three bytes count.
std::int32_t level_colour(std::int64_t level)
{
    return std::int32_t((level * 20000) & 0xFFFFFF);
}

PassSettings read_pass_settings(const Controls& controls, std::int32_t levels_deep, std::int32_t face_height)
{
    PassSettings pass;
    pass.levels_deep = levels_deep;
    pass.levels_wide = read_integer(controls, Edit2) / 2;
    pass.depth_coef = read_real(controls, Edit8);
    pass.offset_z = read_real(controls, Edit4);
    pass.offset_x = read_real(controls, Edit9);
    pass.offset_y = read_real(controls, Edit10);
    pass.shift_y = double(-extended(face_height) / 2);
    return pass;
}

// levels_deep rows of 2 * levels_wide + 1 blocks: the views of one sweep over the grid.
std::int64_t grid_positions(const PassSettings& pass)
{
    if (pass.levels_deep < 1 || pass.levels_wide < 0)
        return 0;
    return std::int64_t(pass.levels_deep) * (2 * std::int64_t(pass.levels_wide) + 1);
}

// Where one view's block stands, and the colour its dots take on the preview.
struct ViewPlace {
    double shift_x = 0;
    extended base_depth = 0;
    std::int32_t colour = 0;
};

// A pass's grid of blocks, view by view in the order the listing holds them.
class PassGrid {
public:
    virtual ~PassGrid() = default;
    virtual std::string name(std::int64_t view) const = 0;
    // Where the view's block stands, given the face width before the view's own assembly and the
    // one it leaves.
    virtual ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t width_after) const = 0;
    // The side_select the view's assembly uses, given the one the view finds.
    virtual std::uint8_t side_select(std::int64_t, std::uint8_t found) const { return found; }
};

// The straight grid: levels_deep levels, each of 2 * levels_wide + 1 blocks from left to right.
class StraightGrid final : public PassGrid {
public:
    explicit StraightGrid(const PassSettings& pass)
        : levels_wide_(pass.levels_wide), per_level_(2 * std::int64_t(pass.levels_wide) + 1)
    {
    }

    std::string name(std::int64_t view) const override { return view_name("S90", level(view), across(view)); }

    // The shift takes the face width of the assembly before the view, the depth the one of the
    // view's own; they differ only when a one-record point file gains records during the pass.
    ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t width_after) const override
    {
        const std::int64_t j = across(view);
        const std::int64_t before = width_before;
        return {double(extended(j * before) - extended(before) / 2),
                extended((level(view) - 1) * std::int64_t(width_after)), level_colour(level(view))};
    }

    // The side face stands on the wall nearer the centre: the right wall for a block on the left,
    // the left wall for a block on the right. The centre block keeps the wall of the block before.
    std::uint8_t side_select(std::int64_t view, std::uint8_t found) const override
    {
        const std::int64_t j = across(view);
        return j < 0 ? 0 : j > 0 ? 1 : found;
    }

private:
    std::int64_t level(std::int64_t view) const { return view / per_level_ + 1; }
    std::int64_t across(std::int64_t view) const { return view % per_level_ - levels_wide_; }

    std::int64_t levels_wide_;
    std::int64_t per_level_;
};

// The grid turned by 45 degrees, swept twice: the odd rows first, then the even rows, which lie
// half a step deeper and half a step to the right. Everything is placed with the face width the
// view finds.
class DiagonalGrid final : public PassGrid {
public:
    explicit DiagonalGrid(const PassSettings& pass)
        : levels_wide_(pass.levels_wide), per_row_(2 * std::int64_t(pass.levels_wide) + 1),
          per_sweep_(std::max<std::int64_t>(grid_positions(pass), 1))
    {
    }

    std::string name(std::int64_t view) const override
    {
        const std::int64_t row = row_of(view);
        return view_name("S45", first_sweep(view) ? 2 * row - 1 : 2 * row, across(view));
    }

    ViewPlace place(std::int64_t view, std::int32_t width_before, std::int32_t) const override
    {
        const extended face_width = width_before;
        const extended across_grid = (root2_ * across(view)) * face_width;
        const extended deep = (root2_ * (row_of(view) - 1)) * face_width;
        const extended half_step = (root2_ / 2) * face_width;
        return first_sweep(view) ? ViewPlace{double(across_grid), deep, level_colour(row_of(view))}
                                 : ViewPlace{double(half_step + across_grid), deep + half_step, level_colour(row_of(view))};
    }

private:
    bool first_sweep(std::int64_t view) const { return view < per_sweep_; }
    std::int64_t row_of(std::int64_t view) const { return view % per_sweep_ / per_row_ + 1; }
    std::int64_t across(std::int64_t view) const { return view % per_sweep_ % per_row_ - levels_wide_; }

    const extended root2_ = std::sqrt(2.0L);
    std::int64_t levels_wide_;
    std::int64_t per_row_;
    std::int64_t per_sweep_;
};

// The runs of the face sets a pass projects, worked out once for each set. The straight pass goes
// from one side wall to the other and back on every level, so the last two sets are kept.
class RunsCache {
public:
    explicit RunsCache(FaceRuns::Cut cut) : cut_(cut) {}

    // The runs of entries 1 to count of the table, whose entries the key names when there is one.
    std::shared_ptr<const FaceRuns> runs_of(const point_table& table, std::int32_t count,
                                            const std::optional<FaceSetKey>& key)
    {
        const std::span<const type_point> entries = std::span(table).first(std::size_t(count));
        if (key) {
            if (std::shared_ptr<const FaceRuns> known = find(*key))
                return known;
            auto runs = std::make_shared<const FaceRuns>(entries, std::size_t(key->inputs.records), cut_);
            keyed_.insert(keyed_.begin(), {*key, runs});
            if (keyed_.size() > 2)
                keyed_.pop_back();
            return runs;
        }
        // A set without a key is the one record of a file, or none: told apart by its entries.
        if (count > small_set)
            return std::make_shared<const FaceRuns>(entries, entries.size(), cut_);
        if (!small_ || !std::ranges::equal(entries, small_entries_)) {
            small_entries_.assign(entries.begin(), entries.end());
            small_ = std::make_shared<const FaceRuns>(entries, entries.size(), cut_);
        }
        return small_;
    }

    // The runs of the set of that key, when they have been worked out.
    std::shared_ptr<const FaceRuns> find(const FaceSetKey& key) const
    {
        for (const auto& [known, runs] : keyed_)
            if (known == key)
                return runs;
        return nullptr;
    }

private:
    static constexpr std::int32_t small_set = 64;

    const FaceRuns::Cut cut_;
    std::vector<std::pair<FaceSetKey, std::shared_ptr<const FaceRuns>>> keyed_;
    point_table small_entries_;
    std::shared_ptr<const FaceRuns> small_;
};

}  // namespace

// One perspective pass from its settings to its listing's closing line. The views are taken in
// order on the calling thread: the view's own assembly, which reads the point file again, then
// its pixels, worked out by the pipeline, go onto the preview and its block into the listing, and
// the bar moves. However the pass ends, the progress window is closed, and a listing that did not
// reach its closing line is dropped, so the previous listing of that name stays as it was.
class Core::Pass {
public:
    // The two passes were written apart: the straight set writes a view's block before it moves
    // the bar, the diagonal set after; all anyone can see of it is the bar's position when a
    // write fails.
    enum class BarStep { after_block, before_block };

    Pass(Core& core, const PassSettings& settings, std::int64_t views, std::string_view listing_name,
         FaceModel::Projected projected, BarStep bar)
        : core_(core), settings_(settings), views_(views), projected_(projected), bar_step_(bar),
          bar_(core.progress_, views), listing_(core.work_dir / listing_name, core.listing_format)
    {
    }

    void run(const PassGrid& grid)
    {
        ViewPipeline pipeline(settings_, core_.threads_, core_.hand_over_at_once_);
        RunsCache runs(core_.follow_runs_ ? FaceRuns::Cut::runs : FaceRuns::Cut::each_point);
        FaceModel& face = core_.face_;
        for (std::int64_t view = 0; view < views_; ++view) {
            const std::int32_t width_before = face.face_width();
            face.set_side_select(grid.side_select(view, face.side_select()));
            core_.raschet_massiva(projected_);
            const ViewPlace place = grid.place(view, width_before, face.face_width());
            const ViewInputs inputs{runs.runs_of(set(), face.point_count(), key()), place.shift_x, place.base_depth,
                                    grid.name(view), read_listing_options(core_.controls_)};

            // The views after this one are started as they will be if the point file stays as it
            // is: the same face, the same width, the side wall each will choose.
            if (!pipeline.holds(view, inputs))
                pipeline.drop();
            for (std::int64_t next = pipeline.next_to_start(view + 1); next < views_ && pipeline.has_room(); ++next) {
                std::shared_ptr<const FaceRuns> expected_face = inputs.face;
                if (key()) {
                    FaceSetKey expected = *key();
                    if (projected_ == FaceModel::Projected::straight)
                        expected.inputs.side_select =
                            grid.side_select(next, grid.side_select(next - 1, face.side_select()));
                    expected_face = runs.find(expected);
                }
                if (!expected_face)
                    break;
                const ViewPlace expected_place = grid.place(next, face.face_width(), face.face_width());
                pipeline.start(next, {std::move(expected_face), expected_place.shift_x, expected_place.base_depth,
                                      grid.name(next), inputs.options});
            }

            std::unique_ptr<ViewResult> result = pipeline.take(view, inputs);
            finish_view(inputs, place.colour, *result);
            pipeline.recycle(std::move(result));
        }
        bar_.close();
        listing_.finish();
        core_.keep_warnings(listing_);
    }

private:
    // The progress window, shown from the start of the pass until it ends.
    class Bar {
    public:
        Bar(Progress& progress, std::int64_t views) : progress_(progress)
        {
            progress_.set_minimum(0);
            progress_.set_maximum(int(std::min<std::int64_t>(views, std::numeric_limits<int>::max())));
            progress_.set_position(0);
            progress_.show();
        }
        Bar(const Bar&) = delete;
        Bar& operator=(const Bar&) = delete;
        ~Bar() { close(); }

        void advance()
        {
            const int position = progress_.position();
            if (position < std::numeric_limits<int>::max())
                progress_.set_position(position + 1);
        }

        void close()
        {
            if (shown_)
                progress_.close();
            shown_ = false;
        }

    private:
        Progress& progress_;
        bool shown_ = true;
    };

    const point_table& set() const
    {
        return projected_ == FaceModel::Projected::straight ? core_.face_.points_straight()
                                                            : core_.face_.points_diagonal();
    }
    const std::optional<FaceSetKey>& key() const
    {
        return projected_ == FaceModel::Projected::straight ? core_.face_.straight_key()
                                                            : core_.face_.diagonal_key();
    }

    // The view's dots over those of the views before it, then its block and the bar's step.
    void finish_view(const ViewInputs& inputs, std::int32_t colour, ViewResult& result)
    {
        core_.preview_.put_dots(result.pixels, colour);
        if (bar_step_ == BarStep::before_block)
            bar_.advance();
        // The block follows the check boxes as they are when it is written.
        const ListingOptions options = read_listing_options(core_.controls_);
        if (!(options == inputs.options))
            make_block(inputs.name, options, result);
        listing_.put_block(result.block);
        if (bar_step_ == BarStep::after_block)
            bar_.advance();
    }

    Core& core_;
    const PassSettings settings_;
    const std::int64_t views_;
    const FaceModel::Projected projected_;
    const BarStep bar_step_;
    Bar bar_;
    ListingWriter listing_;
};

void Core::straight_perspective_set()
{
    warnings_.clear();
    clear_image1();
    assemble_face(FaceModel::Projected::straight);
    const PassSettings settings = read_pass_settings(controls_, read_integer(controls_, Edit1), face_.face_height());
    Pass pass(*this, settings, grid_positions(settings), straight_listing_name, FaceModel::Projected::straight,
              Pass::BarStep::after_block);
    pass.run(StraightGrid(settings));
}

void Core::diagonal_perspective_set()
{
    warnings_.clear();
    clear_image1();
    assemble_face(FaceModel::Projected::diagonal);
    const std::int32_t levels_deep = *truncate_to_int32(extended(read_integer(controls_, Edit1)) / 1.5L);
    const PassSettings settings = read_pass_settings(controls_, levels_deep, face_.face_height());
    Pass pass(*this, settings, 2 * grid_positions(settings), diagonal_listing_name, FaceModel::Projected::diagonal,
              Pass::BarStep::before_block);
    pass.run(DiagonalGrid(settings));
}

}  // namespace korvel
