#include "projection/core.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/numbers.h"
#include "common/output_file.h"
#include "projection/screen_position.h"

namespace korvel {

namespace {

// Levels take their colour from n * 20000 read as red, green and blue bytes; beyond 24 bits only
// the low three bytes count.
std::int32_t level_colour(std::int64_t level)
{
    return std::int32_t((level * 20000) & 0xFFFFFF);
}

constexpr std::int32_t black = 0;

// However a command ends, the progress window is closed and a listing that did not reach its
// total line is dropped, so the previous listing of that name stays as it was.
class CommandEnd {
public:
    CommandEnd(Progress& progress, OutputFile& listing) : progress_(progress), listing_(listing) {}
    CommandEnd(const CommandEnd&) = delete;
    CommandEnd& operator=(const CommandEnd&) = delete;
    ~CommandEnd()
    {
        if (progress_shown)
            progress_.close();
        listing_.discard();
    }

    bool progress_shown = false;

private:
    Progress& progress_;
    OutputFile& listing_;
};

// The source view notes the face check boxes, ticks the front alone for its assembly and puts
// them back afterwards, also when the assembly fails.
class FrontFaceOnly {
public:
    explicit FrontFaceOnly(Controls& controls) : controls_(controls)
    {
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            noted_[i] = controls_.checked(boxes[i]);
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            controls_.set_checked(boxes[i], boxes[i] == CheckBox10);
    }
    FrontFaceOnly(const FrontFaceOnly&) = delete;
    FrontFaceOnly& operator=(const FrontFaceOnly&) = delete;
    ~FrontFaceOnly()
    {
        for (std::size_t i = 0; i < std::size(boxes); ++i)
            controls_.set_checked(boxes[i], noted_[i]);
    }

private:
    static constexpr CheckBoxId boxes[] = {CheckBox10, CheckBox7, CheckBox11, CheckBox12};
    Controls& controls_;
    bool noted_[std::size(boxes)];
};

}  // namespace

Core::Core(Controls& controls, Progress& progress)
    : FaceModel(controls), SpriteEncoder(controls), PreviewCanvas(controls), BitmapImport(controls),
      controls_(controls), progress_(progress)
{
}

inline void Core::show_pixel(std::int32_t colour)
{
    // All dots of a view share its colour, so a pixel this view has plotted already shows the
    // very dot that drawing it again would give; most points of a large face land on such pixels.
    if (cell_grid.pixel(screen_x, screen_y) != 0)
        return;
    put_dot(screen_x, screen_y, colour);
    build_sprite();
}

void Core::source_surface()
{
    clear_image1();
    {
        FrontFaceOnly front_only(controls_);
        raschet_massiva(Projected::straight);
    }
    byte_total = 0;
    CommandEnd end(progress_, listing_file);
    listing_file.create(work_dir / source_listing_name);
    sprite_name = "SOURCE";
    put_name_sprite();
    shift_x = double(128 - extended(face_width) / 2);
    shift_y = double(96 - extended(face_height) / 2);
    const std::int32_t count = point_count;
    for (std::int32_t k = 0; k < count; ++k) {
        const type_point& point = points_straight[std::size_t(k)];
        screen_x = saturate_to_int32(point.x + extended(shift_x));
        screen_y = saturate_to_int32(point.y + extended(shift_y));
        if (point.kind != 'p' || screen_x < 0 || screen_x > 255 || screen_y < 0 || screen_y > 191)
            continue;
        show_pixel(black);
    }
    put_sprite();
    finish_listing();
}

void Core::import_bitmap(const std::filesystem::path& picture)
{
    const PictureSize size = load_bitmap(picture);
    save_file(point_file_path(), point_lines(size.width));
    controls_.set_text(Edit5, QString::number(size.width));
    controls_.set_text(Edit3, QString::number(size.width));
    controls_.set_text(Edit6, QString::number(size.height));
    controls_.set_text(Edit7, QString::number(size.height));
    source_surface();
}

// What a view projects with, taken once for all its points, and the depth last worked out: a
// face comes row by row, and a run of points at one z shares one depth.
class Core::ViewProjection {
public:
    ViewProjection(const Core& core, const extended& base_depth, std::int32_t colour)
        : across(core.shift_x, 128, core.offset_x), down(core.shift_y, 96, core.offset_y),
          colour(colour), base_depth_(base_depth), offset_z_(core.offset_z), depth_coef_(core.depth_coef)
    {
    }

    // ((base depth + z) + offset_z) * depth_coef in extended precision, stored as a double.
    double depth(std::int32_t z)
    {
        if (z != last_z_) {
            last_z_ = z;
            last_depth_ = double(((base_depth_ + z) + offset_z_) * depth_coef_);
        }
        return last_depth_;
    }

    ScreenAxis across;
    ScreenAxis down;
    const std::int32_t colour;

private:
    // The base depth comes by reference: an extended copied for every point costs an 80-bit
    // store and reload, which is slow to forward.
    const extended& base_depth_;
    const double offset_z_;
    const double depth_coef_;
    // No z lies outside 32 bits, so nothing matches before the first depth.
    std::int64_t last_z_ = std::numeric_limits<std::int64_t>::min();
    double last_depth_ = 0;
};

inline void Core::project_point(const type_point& point, ViewProjection& view)
{
    depth = view.depth(point.z);
    if (!(depth > 0))
        return;
    if (depth > 5000)
        depth = 5000;
    if (depth < 0.01)
        depth = 0.01;
    screen_x = view.across.position(point.x, depth);
    screen_y = view.down.position(point.y, depth);
    if (screen_x < 0 || screen_x > 255 || screen_y < 0 || screen_y > 191 || point.kind != 'p')
        return;
    show_pixel(view.colour);
}

void Core::project_point(const type_point& point, const extended& base_depth, std::int32_t colour)
{
    ViewProjection view(*this, base_depth, colour);
    project_point(point, view);
}

void Core::project_face_set(const point_table& points, const extended& base_depth, std::int32_t colour)
{
    ViewProjection view(*this, base_depth, colour);
    const std::int32_t count = point_count;
    for (std::int32_t k = 0; k < count; ++k)
        project_point(points[std::size_t(k)], view);
}

void Core::read_pass_settings(std::int32_t levels_deep_value)
{
    levels_deep = levels_deep_value;
    levels_wide = read_integer(controls_, Edit2) / 2;
    depth_coef = read_real(controls_, Edit8);
    offset_z = read_real(controls_, Edit4);
    offset_x = read_real(controls_, Edit9);
    offset_y = read_real(controls_, Edit10);
    shift_y = double(-extended(face_height) / 2);
}

std::int64_t Core::grid_positions() const
{
    if (levels_deep < 1 || levels_wide < 0)
        return 0;
    return std::int64_t(levels_deep) * (2 * std::int64_t(levels_wide) + 1);
}

void Core::start_views(std::int64_t views, std::string_view listing_name)
{
    progress_.set_minimum(0);
    progress_.set_maximum(int(std::min<std::int64_t>(views, std::numeric_limits<int>::max())));
    progress_.set_position(0);
    progress_.show();
    listing_file.create(work_dir / listing_name);
}

void Core::advance_progress()
{
    const int position = progress_.position();
    if (position < std::numeric_limits<int>::max())
        progress_.set_position(position + 1);
}

void Core::finish_listing()
{
    write_total_line();
    listing_file.commit();
}

void Core::name_view(const char* prefix, std::int64_t row, std::int64_t j)
{
    side_letter = j < 0 ? "L" : j == 0 ? "F" : "R";
    sprite_name = prefix + std::to_string(row) + side_letter + std::to_string(std::abs(j));
    put_name_sprite();
}

void Core::straight_perspective_set()
{
    clear_image1();
    byte_total = 0;
    raschet_massiva(Projected::straight);
    read_pass_settings(read_integer(controls_, Edit1));

    CommandEnd end(progress_, listing_file);
    end.progress_shown = true;
    start_views(grid_positions(), straight_listing_name);

    for (std::int64_t n = 1; n <= levels_deep; ++n) {
        for (std::int64_t j = -levels_wide; j <= levels_wide; ++j) {
            name_view("S90", n, j);
            shift_x = double(extended(j * face_width) - extended(face_width) / 2);
            if (j < 0)
                side_select = 0;
            else if (j > 0)
                side_select = 1;
            raschet_massiva(Projected::straight);
            project_face_set(points_straight, extended((n - 1) * face_width), level_colour(n));
            put_sprite();
            advance_progress();
        }
    }
    progress_.close();
    end.progress_shown = false;
    finish_listing();
}

void Core::diagonal_perspective_set()
{
    clear_image1();
    byte_total = 0;
    raschet_massiva(Projected::diagonal);
    read_pass_settings(*truncate_to_int32(extended(read_integer(controls_, Edit1)) / 1.5L));

    CommandEnd end(progress_, listing_file);
    end.progress_shown = true;
    start_views(2 * grid_positions(), diagonal_listing_name);

    const extended root2 = std::sqrt(2.0L);
    const extended half_diagonal = root2 / 2;
    for (int pass = 1; pass <= 2; ++pass) {
        for (std::int64_t c = 1; c <= levels_deep; ++c) {
            for (std::int64_t j = -levels_wide; j <= levels_wide; ++j) {
                name_view("S45", pass == 1 ? 2 * c - 1 : 2 * c, j);
                const extended across = (root2 * j) * face_width;
                const extended deep = (root2 * (c - 1)) * face_width;
                const extended half_step = half_diagonal * face_width;
                shift_x = double(pass == 1 ? across : half_step + across);
                raschet_massiva(Projected::diagonal);
                make_room(points_diagonal, std::size_t(std::max(point_count, 0)));
                project_face_set(points_diagonal, pass == 1 ? deep : deep + half_step, level_colour(c));
                advance_progress();
                put_sprite();
            }
        }
    }
    progress_.close();
    end.progress_shown = false;
    finish_listing();
}

}  // namespace korvel
