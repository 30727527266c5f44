#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/output_file.h"
#include "core/core.h"
#include "face/face_assembly.h"
#include "face/face_pieces.h"
#include "face/point_file.h"
#include "listing_views.h"
#include "projection/picture_blocks.h"
#include "projection/piece_projection.h"
#include "common/view_pixels.h"
#include "projection/view_projection.h"
#include "support.h"

namespace korvel {
namespace {

using Pixel = std::pair<int, int>;
using PixelSet = std::set<Pixel>;

PixelSet pixels_of(const ViewPixels& pixels)
{
    PixelSet set;
    pixels.for_each([&set](int x, int y) { set.insert({x, y}); });
    return set;
}

// A picture of dark pixels made into a face of the given size, as the face model makes it.
struct Face {
    Face(std::vector<type_point> picture, int file_width, int file_height, int width, int height)
        : records(std::move(picture)),
          scales{double(Extended(width) / file_width), double(Extended(height) / file_height)},
          bounds(scale_points(records, std::int32_t(records.size()), scales.x, scales.y, scaled).bounds),
          aspect(double(Extended(bounds.max_x - bounds.min_x) / Extended(bounds.max_y - bounds.min_y)))
    {
    }

    // The face set of one face kind, side face on the wall at min_x, and where its pieces lie.
    PointTable set(FaceSet which, FaceKind kind) const
    {
        TickedKinds kinds{};
        kinds[std::size_t(kind)] = true;
        const ScaledFace face{scaled, bounds, aspect};
        PointTable out(records.size());
        if (which == FaceSet::straight)
            build_straight_set(face, kinds, 1, out);
        else
            build_diagonal_set(face, kinds, out.size(), out);
        return out;
    }
    FacePieceLayout layout(FaceSet which, FaceKind kind) const
    {
        return FacePieceLayout(which, kind, bounds, scales, aspect, 1);
    }

    PointTable records;
    FaceScales scales;
    std::vector<ScaledPoint> scaled;
    FaceBounds bounds;
    double aspect = 0;
};

std::vector<type_point> picture(int width, int height, bool (*dark)(int x, int y))
{
    std::vector<type_point> records;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (dark(x, y))
                records.push_back({'p', x, y, 0});
    return records;
}

// A view of a block whose front lies at depth 1 / magnification, centred on the face.
struct View {
    PassSettings pass;
    double shift_x = 0;
    Extended base = 0;
};

View magnified(const Face& face, double magnification, double offset_z = 0)
{
    View view;
    view.pass.depth_coef = 1;
    view.pass.offset_z = offset_z;
    view.pass.shift_y = double(-Extended(face.bounds.max_y + face.bounds.min_y) / 2);
    view.shift_x = double(-Extended(face.bounds.max_x + face.bounds.min_x) / 2);
    view.base = 1 / Extended(magnification);
    return view;
}

PixelSet points_alone(const PointTable& set, const View& v)
{
    ViewProjection view(v.pass, v.shift_x, v.base);
    PixelSet pixels;
    for (const type_point& point : set) {
        const PointOnScreen on_screen = project_point(point, view);
        if (on_screen.placed && on_screen.x >= 0 && on_screen.x < 256 && on_screen.y >= 0 && on_screen.y < 192)
            pixels.insert({on_screen.x, on_screen.y});
    }
    return pixels;
}

PixelSet solid(const Face& face, FaceSet which, FaceKind kind, const View& v, bool with_points = true)
{
    ViewPixels pixels;
    if (with_points)
        for (const Pixel& p : points_alone(face.set(which, kind), v))
            pixels.set(p.first, p.second);
    project_pieces(PictureBlocks(face.records), face.layout(which, kind), PieceProjection(v.pass, v.shift_x, v.base),
                   pixels);
    return pixels_of(pixels);
}

// The rule, piece by piece and pixel by pixel: the piece cut to depth 0.01 or more (none if a
// corner lies deeper than 5000), its corners projected, and a pixel set when a line of its centre
// cross crosses the polygon with a section that overlaps the arm.
struct Corner {
    Extended u;
    Extended v;
};

std::vector<Corner> reference_polygon(const PictureLayout& layout, const PieceProjection& view, int px, int py)
{
    const std::array<BlockPoint, 4> corners{layout.at(px, py), layout.at(px + 1, py), layout.at(px + 1, py + 1),
                                            layout.at(px, py + 1)};
    std::array<double, 4> depth{};
    for (int j = 0; j < 4; ++j) {
        depth[j] = view.depth(corners[j]);
        if (!(depth[j] <= 5000))
            return {};
    }
    std::vector<Corner> polygon;
    const auto add = [&](const BlockPoint& point, double d) {
        const PieceProjection::Place place = view.place(point, d);
        polygon.push_back({place.u, place.v});
    };
    for (int a = 0; a < 4; ++a) {
        const int b = (a + 1) % 4;
        const bool front_a = depth[a] >= 0.01;
        const bool front_b = depth[b] >= 0.01;
        if (front_a)
            add(corners[a], depth[a]);
        if (front_a != front_b) {
            const int k = front_a ? a : b;
            const int c = front_a ? b : a;
            const Extended t = (Extended(depth[k]) - 0.01) / (Extended(depth[k]) - Extended(depth[c]));
            add({corners[k].x + t * (corners[c].x - corners[k].x), corners[k].y + t * (corners[c].y - corners[k].y),
                 corners[k].z + t * (corners[c].z - corners[k].z)},
                0.01);
        }
    }
    if (polygon.size() < 3)
        return {};
    return polygon;
}

// Whether the arm [centre - 1/2, centre + 1/2) on the line `line` (a row when along_row, else a
// column) meets the polygon.
bool arm_meets(const std::vector<Corner>& polygon, int line, int centre, bool along_row)
{
    const auto along = [&](const Corner& c) { return along_row ? c.v : c.u; };
    const auto across = [&](const Corner& c) { return along_row ? c.u : c.v; };
    Extended least = INFINITY, greatest = -INFINITY;
    for (const Corner& c : polygon) {
        least = std::min(least, along(c));
        greatest = std::max(greatest, along(c));
    }
    if (!(least <= line && line < greatest))
        return false;
    Extended from = INFINITY, to = -INFINITY;
    for (std::size_t j = 0; j < polygon.size(); ++j) {
        Corner p = polygon[j];
        Corner q = polygon[(j + 1) % polygon.size()];
        if (along(p) == along(q)) {
            if (along(p) == line) {
                from = std::min({from, across(p), across(q)});
                to = std::max({to, across(p), across(q)});
            }
            continue;
        }
        if (along(p) > along(q))
            std::swap(p, q);
        if (line < along(p) || line > along(q))
            continue;
        Extended x = across(p) + (line - along(p)) * (across(q) - across(p)) / (along(q) - along(p));
        x = std::clamp(x, std::min(across(p), across(q)), std::max(across(p), across(q)));
        from = std::min(from, x);
        to = std::max(to, x);
    }
    return from < centre + 0.5L && centre - 0.5L < to;
}

PixelSet reference(const Face& face, FaceSet which, FaceKind kind, const View& v)
{
    PixelSet pixels = points_alone(face.set(which, kind), v);
    const FacePieceLayout layout = face.layout(which, kind);
    const PieceProjection view(v.pass, v.shift_x, v.base);
    for (const type_point& record : face.records) {
        const std::vector<Corner> polygon = reference_polygon(layout, view, record.x, record.y);
        if (polygon.empty())
            continue;
        // No arm further than a pixel from the polygon's box can meet it.
        Extended u0 = INFINITY, u1 = -INFINITY, v0 = INFINITY, v1 = -INFINITY;
        for (const Corner& c : polygon) {
            u0 = std::min(u0, c.u), u1 = std::max(u1, c.u);
            v0 = std::min(v0, c.v), v1 = std::max(v1, c.v);
        }
        const auto pin = [](Extended value, int most) { return int(std::clamp(value, -1.0L, Extended(most))); };
        for (int k = pin(std::floor(v0) - 1, 192); k <= pin(std::ceil(v1) + 1, 191); ++k)
            for (int i = pin(std::floor(u0) - 1, 256); i <= pin(std::ceil(u1) + 1, 255); ++i)
                if (k >= 0 && i >= 0 && (arm_meets(polygon, k, i, true) || arm_meets(polygon, i, k, false)))
                    pixels.insert({i, k});
    }
    return pixels;
}

// Whether the pixels form one piece, neighbours touching by a side or a corner.
bool connected(const PixelSet& pixels)
{
    if (pixels.empty())
        return true;
    std::set<Pixel> reached{*pixels.begin()};
    std::vector<Pixel> open{*pixels.begin()};
    while (!open.empty()) {
        const Pixel p = open.back();
        open.pop_back();
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy) {
                const Pixel n{p.first + dx, p.second + dy};
                if (pixels.count(n) && reached.insert(n).second)
                    open.push_back(n);
            }
    }
    return reached.size() == pixels.size();
}

constexpr std::array<FaceSet, 2> both_sets{FaceSet::straight, FaceSet::diagonal};
constexpr std::array<FaceKind, 4> every_kind{FaceKind::front, FaceKind::side, FaceKind::top, FaceKind::bottom};
constexpr std::array<double, 6> magnifications{0.4, 0.9, 1, 1.6, 3, 7.5};

std::string where(FaceSet which, FaceKind kind, double magnification)
{
    return std::string(which == FaceSet::straight ? "straight" : "diagonal") + " kind " +
           std::to_string(int(kind)) + " x" + std::to_string(magnification);
}

TEST(PictureBlocks, RowsHoldingTheSameStretchMakeOneRectangle)
{
    // Rows 0 and 1 hold x 0 to 2, row 2 holds x 0 to 1 and 3: the stretch 0 to 2 ends there.
    // Pixel (1, 1) is named twice, and the order of the records does not count.
    const std::vector<type_point> records{{'p', 2, 1, 0}, {'p', 0, 0, 0}, {'p', 1, 0, 0}, {'p', 2, 0, 0},
                                          {'p', 0, 1, 0}, {'p', 1, 1, 0}, {'p', 1, 1, 0}, {'p', 0, 2, 0},
                                          {'p', 1, 2, 0}, {'p', 3, 2, 0}, {'x', 0, 3, 0}};
    const PictureBlocks picture(records);
    EXPECT_EQ(std::vector(picture.blocks().begin(), picture.blocks().end()),
              (std::vector<PictureBlocks::Block>{{0, 2, 0, 1}, {0, 1, 2, 2}, {3, 3, 2, 2}, {0, 0, 3, 3}}));
}

TEST(SolidFace, APieceInTheSourceViewSetsThePixelsItCovers)
{
    // The source view: column i holds the places [i, i + 1), its centre at i + 1/2. Picture pixel
    // (1, 0) of a face scaled 2.5 across and 1.5 down covers [2.5, 5) x [0, 1.5); with the shift
    // (10, 20) that is [12.5, 15) x [20, 21.5). Its row line 20 + 1/2 gives the columns whose
    // arms [i, i + 1) meet [12.5, 15): 12, 13 and 14; its column lines 12.5, 13.5 and 14.5 give
    // the rows whose arms meet [20, 21.5): 20 and 21; the row line 21 + 1/2 lies beyond 21.5.
    const FaceBounds bounds{0, 0, 5, 3};
    const FacePieceLayout layout(FaceSet::straight, FaceKind::front, bounds, {2.5, 1.5}, 5.0 / 3, 1);
    ViewPixels pixels;
    project_piece(1, 0, layout, PieceProjection::flat(10, 20), pixels);
    EXPECT_EQ(pixels_of(pixels), (PixelSet{{12, 20}, {13, 20}, {14, 20}, {12, 21}, {13, 21}, {14, 21}}));

    // Its neighbour (2, 0) covers [15, 17.5): the edge at 15 is the neighbour's alone. Its column
    // lines are 15.5 and 16.5 only, so column 17 gains row 20 alone, from the row line.
    ViewPixels next;
    project_piece(2, 0, layout, PieceProjection::flat(10, 20), next);
    EXPECT_EQ(pixels_of(next), (PixelSet{{15, 20}, {16, 20}, {17, 20}, {15, 21}, {16, 21}}));
}

TEST(SolidFace, APieceThinnerThanAPixelSetsEveryColumnItCrosses)
{
    // A front piece at depth 1/4 with the face scaled 1 across and 0.1 down: picture pixel (0, 0)
    // covers x in [0, 1), y in [0, 0.1), which lands on columns 128 + 4x in [128, 132) and rows
    // 96 + 4y in [96, 96.4). No row line crosses it past 96; the column lines 128 to 131 do, and
    // [96, 96.4) meets the arm [k - 1/2, k + 1/2) of row 96 only. Row 96 itself crosses it from
    // 128 to 132, whose arms reach columns 128 to 132.
    const FaceBounds bounds{0, 0, 10, 10};
    const FacePieceLayout layout(FaceSet::straight, FaceKind::front, bounds, {1, 0.1}, 1, 1);
    PassSettings pass;
    pass.depth_coef = 1;
    ViewPixels pixels;
    project_piece(0, 0, layout, PieceProjection(pass, 0, 0.25L), pixels);
    EXPECT_EQ(pixels_of(pixels), (PixelSet{{128, 96}, {129, 96}, {130, 96}, {131, 96}, {132, 96}}));
}

TEST(SolidFace, PiecesNearerThanTheCutOrBeyondTheFarthestDepthAddNothing)
{
    const FaceBounds bounds{0, 0, 10, 10};
    const FacePieceLayout side(FaceSet::straight, FaceKind::side, bounds, {1, 1}, 1, 1);
    PassSettings pass;
    pass.depth_coef = 1;
    // Depth z - 5: the side piece of picture pixel (3, 0) lies at depths [-2, -1), wholly behind.
    pass.offset_z = -5;
    ViewPixels behind;
    project_piece(3, 0, side, PieceProjection(pass, 0, 0), behind);
    EXPECT_TRUE(behind.empty());
    // Depths 4999.5 to 5000.5: a corner beyond 5000.
    pass.offset_z = 4999.5;
    ViewPixels far;
    project_piece(0, 0, side, PieceProjection(pass, 0, 0), far);
    EXPECT_TRUE(far.empty());
}

TEST(SolidFace, TheFastWayGivesThePixelsOfTheRule)
{
    std::mt19937 random(20240917);
    for (int round = 0; round < 6; ++round) {
        std::vector<type_point> records;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                // The first face all dark, one rectangle of pieces; the others holed.
                if (round == 0 || random() % 3 != 0 || (x == 0 && y == 0) || (x == 5 && y == 4))
                    records.push_back({'p', x, y, 0});
        const int width = 6 + int(random() % 30);
        const int height = 5 + int(random() % 20);
        const Face face(records, 6, 5, width, height);
        // Near views that the cut at depth 0.01 crosses, ordinary ones, and shifted ones.
        for (const double magnification : {0.8, 2.5, 11.0}) {
            for (const double offset_z : {0.0, -double(width) / 2}) {
                View view = magnified(face, magnification, offset_z);
                view.pass.offset_x = double(random() % 7) - 3.25;
                view.pass.offset_y = double(random() % 5) - 2.5;
                for (const FaceSet which : both_sets)
                    for (const FaceKind kind : every_kind)
                        EXPECT_EQ(solid(face, which, kind, view), reference(face, which, kind, view))
                            << where(which, kind, magnification) << " offset_z " << offset_z << " round " << round;
            }
        }
    }
}

TEST(SolidFace, AnAllDarkFaceHasNoHoles)
{
    for (const auto& [width, height] : {std::pair{7, 5}, std::pair{23, 13}, std::pair{3, 2}}) {
        const Face face(picture(7, 5, [](int, int) { return true; }), 7, 5, width, height);
        for (const double magnification : magnifications) {
            const View view = magnified(face, magnification);
            // The straight front face lands on [u0, u1) x [v0, v1): every pixel whose centre lies
            // there is set.
            const Extended depth = view.base;
            const Extended u0 = Extended(view.shift_x) / depth + 128;
            const Extended u1 = (width + Extended(view.shift_x)) / depth + 128;
            const Extended v0 = Extended(view.pass.shift_y) / depth + 96;
            const Extended v1 = (height + Extended(view.pass.shift_y)) / depth + 96;
            const PixelSet front = solid(face, FaceSet::straight, FaceKind::front, view);
            for (int k = 0; k < 192; ++k)
                for (int i = 0; i < 256; ++i)
                    if (u0 <= i && i < u1 && v0 <= k && k < v1) {
                        EXPECT_TRUE(front.count({i, k})) << i << ',' << k << " x" << magnification;
                    }
            // Every face is convex on the screen: along every row and every column its pixels
            // make one stretch.
            for (const FaceSet which : both_sets) {
                for (const FaceKind kind : every_kind) {
                    const PixelSet pixels = solid(face, which, kind, view);
                    std::map<int, std::vector<int>> rows, columns;
                    for (const auto& [i, k] : pixels) {
                        rows[k].push_back(i);
                        columns[i].push_back(k);
                    }
                    for (auto* lines : {&rows, &columns})
                        for (auto& [line, along] : *lines) {
                            std::sort(along.begin(), along.end());
                            EXPECT_EQ(along.back() - along.front() + 1, int(along.size()))
                                << where(which, kind, magnification) << " line " << line;
                        }
                }
            }
        }
    }
}

TEST(SolidFace, OnePixelLinesStayConnected)
{
    // Lines as a picture draws them, neighbours touching by a side or a corner, each reaching
    // across the picture both ways so that the face has a width and a height.
    bool (*const lines[])(int, int) = {
        [](int x, int y) { return x == 0 || y == 8; },
        [](int x, int y) { return x == y; },
        [](int x, int y) { return y == x / 2 || (x == 8 && y > 4); },
        [](int x, int y) { return x == 4 || y == 4; },
    };
    for (bool (*const line)(int, int) : lines) {
        const Face face(picture(9, 9, line), 9, 9, 13, 11);
        for (const double magnification : magnifications) {
            const View view = magnified(face, magnification);
            for (const FaceSet which : both_sets)
                for (const FaceKind kind : every_kind) {
                    // The points are truncated and the pieces are not, so a point may stand
                    // apart from the pieces by up to a unit of the face before them.
                    EXPECT_TRUE(connected(solid(face, which, kind, view, false))) << where(which, kind, magnification);
                    const PixelSet pixels = solid(face, which, kind, view);
                    const PixelSet points = points_alone(face.set(which, kind), view);
                    EXPECT_TRUE(std::includes(pixels.begin(), pixels.end(), points.begin(), points.end()));
                }
        }
    }
}

// korvel-cli's setting on the core: every view keeps the pixels of its points, and the face the
// perspective magnifies gains the pixels between them; without it nothing changes.
TEST(SolidFace, EveryViewKeepsItsPointsAndTheNearViewsFillIn)
{
    fixture::WorkFolder folder;
    const auto run = [&](bool solid_faces, const char* listing) {
        ControlValues controls;
        for (const auto& [edit, text] : {std::pair{Edit5, "9"}, {Edit6, "9"}, {Edit3, "40"}, {Edit7, "40"}})
            controls.set_text(edit, QString::fromUtf8(text));
        std::string lines;
        for (const type_point& point : picture(9, 9, [](int x, int y) { return x == y || y == 4; }))
            append_point_line(lines, point);
        save_file(folder / point_file_name, lines);
        NoProgress progress;
        Core core(controls, progress);
        core.work_dir = folder.path();
        core.solid_faces(solid_faces);
        core.source_surface();
        core.straight_perspective_set();
        core.diagonal_perspective_set();
        return fixture::listing_views(fixture::read_bytes(folder / listing));
    };
    for (const char* listing : {"source.txt", "sprites90.txt", "sprites45.txt"}) {
        const fixture::ListingViews points = run(false, listing);
        const fixture::ListingViews pieces = run(true, listing);
        // A view whose points all lie off the screen may gain pixels, and with them a block.
        std::size_t gained = 0;
        for (const std::string& name : pieces.names) {
            const auto& after = pieces.pixels.at(name);
            const auto before = points.pixels.count(name) ? points.pixels.at(name) : std::set<fixture::Pixel>();
            EXPECT_TRUE(std::includes(after.begin(), after.end(), before.begin(), before.end())) << name;
            gained += after.size() - before.size();
        }
        for (const std::string& name : points.names)
            EXPECT_TRUE(pieces.pixels.count(name)) << name;
        EXPECT_GT(gained, 0u) << listing;
    }
}

}  // namespace
}  // namespace korvel
