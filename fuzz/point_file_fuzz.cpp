// Arbitrary bytes as "original.txt", without the disk: the reader and the face assembly on the
// bytes, with all four face kinds and a face size the first byte picks (0 among them); then views
// of both face sets, each projected a run at a time and point by point, which must set the same
// pixels, and the views' blocks written into a listing in memory that must keep its promises.

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/failure.h"
#include "face/face_kind.h"
#include "face/face_model.h"
#include "fuzz/fuzz_support.h"
#include "projection/face_runs.h"
#include "projection/run_projection.h"
#include "common/view_pixels.h"
#include "sprite/listing_writer.h"
#include "sprite/sprite_block.h"

namespace {

using namespace korvel;

// Views near and far, in the middle and off to a side, with the depth falling as z grows in one.
struct ViewSettings {
    double depth_coef;
    double offset_z;
    double offset_x;
    int level;  // the block's level: its base depth in face widths
    int across; // its place across: the shift in face widths
};
constexpr ViewSettings views[] = {
    {0.007, -20, 0, 0, 0}, {0.007, -20, 0, 3, -1}, {0.02, 0, 3.5, 1, 1}, {1, 5, 0, 0, 0}, {-0.01, -300, 0, 2, 0},
};

void project_views(const FaceModel& face, const PointTable& table, const std::optional<FaceSetKey>& key,
                   ListingWriter& listing)
{
    const std::span<const type_point> entries = std::span(table).first(std::size_t(face.point_count()));
    const std::size_t copy = key ? std::size_t(key->inputs.records) : entries.size();
    const FaceRuns runs(entries, copy, FaceRuns::Cut::runs);
    const FaceRuns points(entries, copy, FaceRuns::Cut::each_point);
    ListingView block;
    for (const ViewSettings& settings : views) {
        PassSettings pass;
        pass.depth_coef = settings.depth_coef;
        pass.offset_z = settings.offset_z;
        pass.offset_x = settings.offset_x;
        pass.shift_y = double(-Extended(face.face_height()) / 2);
        const double shift_x = double(settings.across) * face.face_width() - face.face_width() / 2.0;
        const Extended base = Extended(settings.level) * face.face_width();
        ViewProjection by_runs(pass, shift_x, base);
        ViewPixels from_runs;
        project_runs(runs, by_runs, from_runs);
        ViewProjection by_points(pass, shift_x, base);
        ViewPixels from_points;
        project_runs(points, by_points, from_points);
        if (!(from_runs == from_points))
            std::abort();
        make_sprite_block(from_runs, "V", {}, block);
        listing.put_block(block);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ControlValues controls;
    for (const FaceKindControl& kind : face_kinds)
        controls.set_checked(kind.box, true);
    const char* const face_sizes[] = {"176", "40", "0", "1000"};
    if (size > 0) {
        controls.set_text(Edit3, face_sizes[data[0] & 3]);
        controls.set_text(Edit7, face_sizes[(data[0] >> 2) & 3]);
    }
    FaceModel face;
    face.set_side_select(size > 0 ? (data[0] >> 4) & 1 : 0);
    try {
        face.assemble(std::string_view(reinterpret_cast<const char*>(data), size), "original.txt", controls);
    } catch (const Failure&) {
        return 0;
    }
    const std::size_t entries = std::size_t(face.point_count());
    if (face.points_straight().size() < entries || face.points_diagonal().size() < entries)
        std::abort();
    std::string text;
    ListingWriter listing(text);
    project_views(face, face.points_straight(), face.straight_key(), listing);
    project_views(face, face.points_diagonal(), face.diagonal_key(), listing);
    listing.finish();
    fuzzing::check_listing(text, listing.byte_total());
    return 0;
}
