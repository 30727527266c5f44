#include "core/core.h"

#include <algorithm>
#include <iterator>

#include "common/output_file.h"
#include "core/solid_face.h"
#include "face/face_kind.h"
#include "face/point_file.h"

namespace korvel {

namespace {

constexpr std::int32_t black = 0;

// The source view notes the face check boxes, ticks the front alone for its assembly and puts
// them back afterwards, also when the assembly fails.
class FrontFaceOnly {
public:
    explicit FrontFaceOnly(Controls& controls) : controls_(controls)
    {
        for (std::size_t i = 0; i < face_kinds.size(); ++i)
            noted_[i] = controls_.checked(face_kinds[i].box);
        for (const FaceKindControl& kind : face_kinds)
            controls_.set_checked(kind.box, kind.kind == FaceKind::front);
    }
    FrontFaceOnly(const FrontFaceOnly&) = delete;
    FrontFaceOnly& operator=(const FrontFaceOnly&) = delete;
    ~FrontFaceOnly()
    {
        for (std::size_t i = 0; i < face_kinds.size(); ++i)
            controls_.set_checked(face_kinds[i].box, noted_[i]);
    }

private:
    Controls& controls_;
    TickedKinds noted_{};
};

}  // namespace

Core::Core(Controls& controls, Progress& progress) : controls_(controls), progress_(progress) {}

std::filesystem::path Core::point_file_path() const
{
    return work_dir / point_file_name;
}

void Core::clear_image1()
{
    if (draws_preview_)
        preview_.clear(controls_.checked(CheckBox3));
}

void Core::raschet_massiva(FaceModel::Projected projected)
{
    face_.assemble_file(point_file_path(), controls_, projected);
}

void Core::assemble_face(FaceModel::Projected projected)
{
    raschet_massiva(projected);
    if (!face_.has_points())
        warnings_.push_back(face_without_points_warning(display_name(point_file_path())));
}

void Core::show_pixel(std::int32_t x, std::int32_t y, std::int32_t colour)
{
    // All dots of a view share its colour, so a pixel this view has plotted already shows the
    // very dot that drawing it again would give; most points of a large face land on such pixels.
    if (sprite_.plotted(x, y))
        return;
    if (draws_preview_)
        preview_.put_dot(x, y, colour);
    sprite_.build_sprite(x, y);
}

ListingOptions Core::listing_options(std::int64_t depth_level) const
{
    ListingOptions options = read_listing_options(controls_);
    if (!level_attributes.empty()) {
        options.attributes = true;
        const std::int64_t last = std::int64_t(level_attributes.size()) - 1;
        options.attribute = level_attributes[std::size_t(std::clamp<std::int64_t>(depth_level - 1, 0, last))];
    }
    return options;
}

void Core::keep_warnings(const ListingWriter& listing)
{
    warnings_.insert(warnings_.end(), listing.warnings().begin(), listing.warnings().end());
}

void Core::source_surface()
{
    warnings_.clear();
    clear_image1();
    {
        FrontFaceOnly front_only(controls_);
        assemble_face(FaceModel::Projected::straight);
    }
    ListingWriter listing(work_dir / source_listing_name, *listing_style, listing_counts);
    sprite_.put_name_sprite("SOURCE");
    const double shift_x = double(128 - Extended(face_.face_width()) / 2);
    const double shift_y = double(96 - Extended(face_.face_height()) / 2);
    const PointTable& points = face_.points_straight();
    const std::int32_t count = face_.point_count();
    for (std::int32_t k = 0; k < count; ++k) {
        const type_point& point = points[std::size_t(k)];
        const std::int32_t x = saturate_to_int32(point.x + Extended(shift_x));
        const std::int32_t y = saturate_to_int32(point.y + Extended(shift_y));
        if (point.kind == 'p' && ViewPixels::on_screen(x, y))
            show_pixel(x, y, black);
    }
    if (solid_) {
        ViewPixels pieces;
        SolidFace(point_file_path()).project(face_, FaceSet::straight, PieceProjection::flat(shift_x, shift_y), pieces);
        pieces.for_each([&](std::int32_t x, std::int32_t y) { show_pixel(x, y, black); });
    }
    sprite_.put_sprite(listing_options(1), listing);
    listing.finish();
    keep_warnings(listing);
}

void Core::import_picture(const std::filesystem::path& picture, AcceptedPictures accepted)
{
    // The import's warnings are those of the source view it ends with.
    warnings_.clear();
    const PictureSize size = import_.load_picture(picture, accepted);
    // The window labels the sliders "R", "G" and "B", yet ScrollBar1 is compared with a pixel's
    // first stored byte, which is blue, and ScrollBar3 with the third, red; thresholds that users
    // have tuned rely on it. Nothing moves a slider while a command runs, so reading the three
    // positions once gives what reading them for every pixel would.
    const Thresholds thresholds{controls_.position(ScrollBar1), controls_.position(ScrollBar2),
                                controls_.position(ScrollBar3)};
    save_file(point_file_path(), import_.point_lines(size.width, thresholds));
    controls_.set_text(Edit5, QString::number(size.width));
    controls_.set_text(Edit3, QString::number(size.width));
    controls_.set_text(Edit6, QString::number(size.height));
    controls_.set_text(Edit7, QString::number(size.height));
    source_surface();
}

}  // namespace korvel
