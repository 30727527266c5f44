/*
 * Plans which squares of the view grid a frame draws, and in what order, then places a planned
 * square on the map. shown_squares reads each view's level and position from its name. frame_plan
 * and faced_frame_plan sort those squares with drawn_before, farthest first, and convert them to
 * along and across with grid_square. faced_frame_plan also groups the views that several faces
 * have for one square. planned_square turns such a square into a map square from the player's
 * square and facing.
 */
#include "scene/frame_plan.h"

#include <algorithm>
#include <stdexcept>
#include <tuple>

#include "listing/spectrum_screen.h"

namespace korvel {

namespace {

// A square's place in the drawing order: levels from the farthest, then the left positions from
// the outermost, the right ones from the outermost, and the front position last.
auto drawing_order(std::int64_t depth, std::int64_t side)
{
    // Ascending tuples put larger depths first, then left (group 0), right (1) and front (2), and
    // the third value puts the outermost first: at depth 2, side -2 gives (-2,0,-2), side 2 gives
    // (-2,1,-2) and side 0 gives (-2,2,0).
    const int group = side < 0 ? 0 : side > 0 ? 1 : 2;
    return std::make_tuple(-depth, group, side < 0 ? side : -side);
}

struct ShownSquare {
    std::int64_t depth = 0;
    std::int64_t side = 0;
    std::vector<FrameDraw> draws;
};

// The draws of the view at that level and position, as the mirror completion wants them.
std::vector<ShownSquare> shown_squares(const Listing& listing, ViewSet set, bool mirror_y)
{
    std::vector<ShownSquare> shown;
    for (const ListingView& view : listing.views) {
        const auto position = view_position(view.name);
        if (!position || position->set != set || view.drawn(listing.counts).empty())
            continue;
        // Level 1 at position 0 is grid square (0,0) in either set, the standpoint's own square,
        // so it gets no draws.
        if (position->depth == 1 && position->side == 0)
            continue;
        const FrameDraw as_written{.view = &view};
        const FrameDraw mirrored{.view = &view, .mirrored = true};
        if (!mirror_y) {
            shown.push_back({position->depth, position->side, {as_written}});
        } else if (position->side < 0) {
            shown.push_back({position->depth, position->side, {as_written}});
            shown.push_back({position->depth, -position->side, {mirrored}});
        } else if (position->side == 0) {
            shown.push_back({position->depth, 0, {as_written, mirrored}});
        }
    }
    return shown;
}

// The square of the grid that the view at that level and position of the set shows.
GridSquare grid_square(std::int64_t depth, std::int64_t side, ViewSet set)
{
    const int level = int(depth) - 1;
    if (set == ViewSet::straight)
        return {level, int(side)};
    // level and m always share parity, so both halves are exact: depth 2, side 0 gives level 1, m
    // 1, square (1,0); depth 3, side 1 gives level 2, m 2, square (2,0).
    const int m = depth % 2 == 1 ? 2 * int(side) : 2 * int(side) + 1;
    return {(level + m) / 2, (level - m) / 2};
}

bool drawn_before(const ShownSquare& a, const ShownSquare& b)
{
    return drawing_order(a.depth, a.side) < drawing_order(b.depth, b.side);
}

}  // namespace

const Listing& FrameSources::listing(ViewSet set, int face) const
{
    const Listing* listing = nullptr;
    if (face == main_face) {
        listing = set == ViewSet::straight ? straight : diagonal;
    } else {
        const auto other = std::ranges::find(other_faces, face, &FaceListings::face);
        if (other != other_faces.end())
            listing = set == ViewSet::straight ? other->straight : other->diagonal;
    }
    if (listing == nullptr)
        throw std::invalid_argument("FrameSources: no listing for the face and set");
    return *listing;
}

bool closes_cell(const ListingEntry& entry, Edges edges)
{
    return edges == Edges::replace || entry.entry_class == inner_cell;
}

std::vector<ListingEntry> placed_entries(const FrameDraw& draw, CountWidth counts)
{
    const std::span<const ListingEntry> drawn = draw.view->drawn(counts);
    if (!draw.mirrored)
        return {drawn.begin(), drawn.end()};
    // Of the completion, only what follows its first drawn.size() entries is kept, so a mirrored
    // draw puts down the mirror images alone.
    std::vector<ListingEntry> completed = mirror_completed(drawn, Mirror::y);
    completed.erase(completed.begin(), completed.begin() + std::ptrdiff_t(drawn.size()));
    return completed;
}

std::vector<PlannedSquare> frame_plan(const FrameSources& sources, ViewSet set)
{
    const bool mirror_y = sources.mirror_y && set == ViewSet::straight;
    std::vector<ShownSquare> shown = shown_squares(sources.listing(set), set, mirror_y);
    std::sort(shown.begin(), shown.end(), drawn_before);
    std::vector<PlannedSquare> plan;
    for (ShownSquare& square : shown)
        plan.push_back({grid_square(square.depth, square.side, set), std::move(square.draws)});
    return plan;
}

std::vector<FacedSquare> faced_frame_plan(const FrameSources& sources, ViewSet set)
{
    const bool mirror_y = sources.mirror_y && set == ViewSet::straight;
    struct FaceShown {
        int face = 0;
        ShownSquare square;
    };
    std::vector<FaceShown> shown;
    const auto add_face = [&](int face) {
        for (ShownSquare& square : shown_squares(sources.listing(set, face), set, mirror_y))
            shown.push_back({face, std::move(square)});
    };
    add_face(main_face);
    for (const FaceListings& other : sources.other_faces)
        add_face(other.face);
    // stable_sort keeps equal squares in collection order: the main face first, then the other
    // faces as other_faces lists them.
    std::stable_sort(shown.begin(), shown.end(),
                     [](const FaceShown& a, const FaceShown& b) { return drawn_before(a.square, b.square); });
    std::vector<FacedSquare> plan;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        ShownSquare& square = shown[i].square;
        const std::size_t face = std::size_t(shown[i].face);
        // The faces' views of one square come together; a listing's second view of the same name
        // is a square of its own, as frame_plan draws it.
        const bool same_square = i > 0 && !drawn_before(shown[i - 1].square, square);
        // plan.back() is read only when same_square holds, so i > 0 and a square has already been
        // pushed; a face that already has draws there starts a new square at the same grid place.
        if (!same_square || (face < plan.back().face_draws.size() && !plan.back().face_draws[face].empty()))
            plan.push_back({grid_square(square.depth, square.side, set), {}});
        std::vector<std::vector<FrameDraw>>& face_draws = plan.back().face_draws;
        // Slots are indexed by face number, so faces with no view at this square keep empty
        // vectors.
        face_draws.resize(std::max(face_draws.size(), face + 1));
        face_draws[face] = std::move(square.draws);
    }
    return plan;
}

MapSquare planned_square(Standpoint standpoint, const GridSquare& square)
{
    const Facing facing = standpoint.facing;
    const bool diagonal = is_diagonal(facing);
    // turned counts 45° steps, as the header's angles show: 2 gives the straight set's V, and 1
    // and -1 give the diagonal set's U and V. Grid square (2,1) lies at the standpoint plus 2·U
    // plus V.
    const MapStep u = step_of(diagonal ? turned(facing, 1) : facing);
    const MapStep v = step_of(turned(facing, diagonal ? -1 : 2));
    const MapSquare at = standpoint.square;
    return {at.x + square.along * u.dx + square.across * v.dx, at.y + square.along * u.dy + square.across * v.dy};
}

}  // namespace korvel
