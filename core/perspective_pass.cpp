#include <algorithm>
#include <limits>
#include <optional>
#include <string>

#include "common/numbers.h"
#include "core/core.h"
#include "core/pass_grids.h"
#include "core/runs_cache.h"
#include "core/solid_face.h"
#include "projection/run_projection.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"
#include "sprite/sprite_block.h"

namespace korvel {

namespace {

PassSettings read_pass_settings(const Controls& controls, std::int32_t levels_deep, std::int32_t face_height)
{
    PassSettings pass;
    pass.levels_deep = levels_deep;
    pass.levels_wide = read_integer(controls, Edit2) / 2;
    pass.depth_coef = read_real(controls, Edit8);
    pass.offset_z = read_real(controls, Edit4);
    pass.offset_x = read_real(controls, Edit9);
    pass.offset_y = read_real(controls, Edit10);
    pass.shift_y = double(-Extended(face_height) / 2);
    return pass;
}

}  // namespace

// One perspective pass from its settings to its listing's closing line, one view after another:
// the view's own assembly, which reads the point file again, its pixels, their dots on the
// preview, its block in the listing and the bar's step. However the pass ends, the progress
// window is closed, and a listing that did not reach its closing line is dropped, so the previous
// listing of that name stays as it was.
class Core::Pass {
public:
    // The two passes were written apart: the straight set writes a view's block before it moves
    // the bar, the diagonal set after; all anyone can see of it is the bar's position when a
    // write fails.
    enum class BarStep { after_block, before_block };

    Pass(Core& core, const PassSettings& settings, std::int64_t views, std::string_view listing_name,
         FaceModel::Projected projected, BarStep bar)
        : core_(core), settings_(settings), views_(views), projected_(projected), bar_step_(bar),
          bar_(core.progress_, views), listing_(core.work_dir / listing_name, *core.listing_style, core.listing_counts)
    {
    }

    void run(const PassGrid& grid)
    {
        RunsCache runs(core_.follow_runs_ ? FaceRuns::Cut::runs : FaceRuns::Cut::each_point);
        FaceModel& face = core_.face_;
        for (std::int64_t view = 0; view < views_; ++view) {
            const std::int32_t width_before = face.face_width();
            face.set_side_select(grid.side_select(view, face.side_select()));
            core_.raschet_massiva(projected_);
            const ViewPlace place = grid.place(view, width_before, face.face_width());
            ViewProjection projection(settings_, place.shift_x, place.base_depth);
            pixels_.clear();
            project_runs(runs.runs_of(set(), face.point_count(), key()), projection, pixels_);
            if (core_.solid_) {
                // Read after the view's assembly, which reports a point file it cannot read.
                if (!solid_face_)
                    solid_face_.emplace(core_.point_file_path());
                solid_face_->project(face, face_set(), PieceProjection(settings_, place.shift_x, place.base_depth),
                                     pixels_);
            }
            if (core_.draws_preview_)
                core_.preview_.put_dots(pixels_, place.colour);
            if (bar_step_ == BarStep::before_block)
                bar_.advance();
            write_block(grid.name(view), grid.depth_level(view));
            if (bar_step_ == BarStep::after_block)
                bar_.advance();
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

    const PointTable& set() const
    {
        return projected_ == FaceModel::Projected::straight ? core_.face_.points_straight()
                                                            : core_.face_.points_diagonal();
    }
    FaceSet face_set() const
    {
        return projected_ == FaceModel::Projected::straight ? FaceSet::straight : FaceSet::diagonal;
    }
    const std::optional<FaceSetKey>& key() const
    {
        return projected_ == FaceModel::Projected::straight ? core_.face_.straight_key()
                                                            : core_.face_.diagonal_key();
    }

    // The view's block from its pixels, with the check boxes as they are when it is written.
    void write_block(const std::string& name, std::int64_t depth_level)
    {
        make_sprite_block(pixels_, name, core_.listing_options(depth_level), block_);
        listing_.put_block(block_);
    }

    Core& core_;
    const PassSettings settings_;
    const std::int64_t views_;
    const FaceModel::Projected projected_;
    const BarStep bar_step_;
    Bar bar_;
    ListingWriter listing_;
    // The view being worked out; kept from one view to the next so that a view allocates nothing.
    ViewPixels pixels_;
    std::optional<SolidFace> solid_face_;
    ListingView block_;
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
    const std::int32_t levels_deep = *truncate_to_int32(Extended(read_integer(controls_, Edit1)) / 1.5L);
    const PassSettings settings = read_pass_settings(controls_, levels_deep, face_.face_height());
    Pass pass(*this, settings, 2 * grid_positions(settings), diagonal_listing_name, FaceModel::Projected::diagonal,
              Pass::BarStep::before_block);
    pass.run(DiagonalGrid(settings));
}

}  // namespace korvel
