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

}  // namespace

const Listing& FrameSources::listing(ViewSet set) const
{
    const Listing* listing = set == ViewSet::straight ? straight : diagonal;
    if (listing == nullptr)
        throw std::invalid_argument("FrameSources: no listing for the set");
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
    std::vector<ListingEntry> completed = mirror_completed(drawn, Mirror::y);
    completed.erase(completed.begin(), completed.begin() + std::ptrdiff_t(drawn.size()));
    return completed;
}

std::vector<PlannedSquare> frame_plan(const FrameSources& sources, ViewSet set)
{
    const bool diagonal_set = set == ViewSet::diagonal;
    std::vector<ShownSquare> shown = shown_squares(sources.listing(set), set, sources.mirror_y && !diagonal_set);
    std::sort(shown.begin(), shown.end(), [](const ShownSquare& a, const ShownSquare& b) {
        return drawing_order(a.depth, a.side) < drawing_order(b.depth, b.side);
    });
    std::vector<PlannedSquare> plan;
    for (ShownSquare& square : shown) {
        const int level = int(square.depth) - 1;
        const int side = int(square.side);
        if (!diagonal_set) {
            plan.push_back({level, side, std::move(square.draws)});
            continue;
        }
        const int m = square.depth % 2 == 1 ? 2 * side : 2 * side + 1;
        plan.push_back({(level + m) / 2, (level - m) / 2, std::move(square.draws)});
    }
    return plan;
}

MapSquare planned_square(Standpoint standpoint, const PlannedSquare& square)
{
    const Facing facing = standpoint.facing;
    const bool diagonal = is_diagonal(facing);
    const MapStep u = step_of(diagonal ? turned(facing, 1) : facing);
    const MapStep v = step_of(turned(facing, diagonal ? -1 : 2));
    const MapSquare at = standpoint.square;
    return {at.x + square.along * u.dx + square.across * v.dx, at.y + square.along * u.dy + square.across * v.dy};
}

}  // namespace korvel
