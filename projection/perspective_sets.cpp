#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "projection/core.h"

namespace korvel {

namespace {

// Levels take their colour from n * 20000 read as red, green and blue bytes; beyond 24 bits only
// the low three bytes count.
std::int32_t level_colour(std::int64_t level)
{
    return std::int32_t((level * 20000) & 0xFFFFFF);
}

// "S90" 3 "L" 5: the prefix of the set, the row of the grid, the side of the centre the block
// stands on and how many places away from it.
std::string view_name(const char* prefix, std::int64_t row, std::int64_t j)
{
    const char* const side_letter = j < 0 ? "L" : j == 0 ? "F" : "R";
    return prefix + std::to_string(row) + side_letter + std::to_string(std::abs(j));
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

}  // namespace

// One perspective pass from its settings to its listing's closing line. However it ends, the
// progress window is closed, and a listing that did not reach its closing line is dropped, so
// the previous listing of that name stays as it was.
class Core::Pass {
public:
    // The two passes were written apart: the straight set writes a view's block before it moves
    // the bar, the diagonal set after; all anyone can see of it is the bar's position when a
    // write fails.
    enum class BarStep { after_block, before_block };

    Pass(Core& core, const PassSettings& settings, std::int64_t views, std::string_view listing_name)
        : settings(settings), core_(core), bar_(core.progress_, views),
          listing_(core.work_dir / listing_name, core.listing_format)
    {
    }

    void start_view(const std::string& name) { core_.sprite_.put_name_sprite(name); }

    // The face set, assembled for this view, projected in the colour of its level.
    void project(const point_table& set, double shift_x, const extended& base_depth, std::int32_t colour)
    {
        ViewProjection projection(settings, shift_x, base_depth);
        core_.project_face_set(set, projection, colour);
    }

    void finish_view(BarStep bar)
    {
        if (bar == BarStep::before_block)
            bar_.advance();
        core_.sprite_.put_sprite(read_listing_options(core_.controls_), listing_);
        if (bar == BarStep::after_block)
            bar_.advance();
    }

    void finish()
    {
        bar_.close();
        listing_.finish();
        core_.keep_warnings(listing_);
    }

    const PassSettings settings;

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

    Core& core_;
    Bar bar_;
    ListingWriter listing_;
};

void Core::straight_perspective_set()
{
    warnings_.clear();
    clear_image1();
    assemble_face(FaceModel::Projected::straight);
    const PassSettings settings = read_pass_settings(controls_, read_integer(controls_, Edit1), face_.face_height());
    Pass pass(*this, settings, grid_positions(settings), straight_listing_name);
    for (std::int64_t level = 1; level <= settings.levels_deep; ++level) {
        for (std::int64_t j = -settings.levels_wide; j <= settings.levels_wide; ++j) {
            pass.start_view(view_name("S90", level, j));
            const std::int64_t width_before = face_.face_width();
            const double shift_x = double(extended(j * width_before) - extended(width_before) / 2);
            // The side face stands on the wall nearer the centre: the right wall for a block on
            // the left, the left wall for a block on the right. The centre block keeps the wall
            // of the block before it.
            if (j < 0)
                face_.set_side_select(0);
            else if (j > 0)
                face_.set_side_select(1);
            raschet_massiva(FaceModel::Projected::straight);
            // The depth takes the face width of this view's assembly and the shift the one before
            // it; they differ only when a one-record point file gains records during the pass.
            pass.project(face_.points_straight(), shift_x, extended((level - 1) * face_.face_width()),
                         level_colour(level));
            pass.finish_view(Pass::BarStep::after_block);
        }
    }
    pass.finish();
}

void Core::diagonal_perspective_set()
{
    warnings_.clear();
    clear_image1();
    assemble_face(FaceModel::Projected::diagonal);
    const std::int32_t levels_deep = *truncate_to_int32(extended(read_integer(controls_, Edit1)) / 1.5L);
    const PassSettings settings = read_pass_settings(controls_, levels_deep, face_.face_height());
    Pass pass(*this, settings, 2 * grid_positions(settings), diagonal_listing_name);
    const extended root2 = std::sqrt(2.0L);
    // The grid turned by 45 degrees is swept twice: the odd rows first, then the even rows, which
    // lie half a step deeper and half a step to the right.
    for (int sweep = 1; sweep <= 2; ++sweep) {
        for (std::int64_t row = 1; row <= settings.levels_deep; ++row) {
            for (std::int64_t j = -settings.levels_wide; j <= settings.levels_wide; ++j) {
                pass.start_view(view_name("S45", sweep == 1 ? 2 * row - 1 : 2 * row, j));
                const extended face_width = face_.face_width();
                const extended across = (root2 * j) * face_width;
                const extended deep = (root2 * (row - 1)) * face_width;
                const extended half_step = (root2 / 2) * face_width;
                const double shift_x = double(sweep == 1 ? across : half_step + across);
                raschet_massiva(FaceModel::Projected::diagonal);
                pass.project(face_.points_diagonal(), shift_x, sweep == 1 ? deep : deep + half_step,
                             level_colour(row));
                pass.finish_view(Pass::BarStep::before_block);
            }
        }
    }
    pass.finish();
}

}  // namespace korvel
