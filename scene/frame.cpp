#include "scene/frame.h"

#include <stdexcept>

namespace korvel {

namespace {

constexpr std::uint8_t inner_class = 64;

void draw(SpectrumScreen& screen, const ListingEntry& entry, Edges edges)
{
    if (edges == Edges::replace || entry.entry_class == inner_class) {
        draw_entry(screen, entry);
        return;
    }
    for (int line = 0; line < 8; ++line)
        screen[bitmap_offset(8 * entry.row + line, entry.column)] |= entry.data[std::size_t(line)];
    if (entry.attribute)
        screen[attribute_offset(entry.row, entry.column)] = *entry.attribute;
}

void draw(SpectrumScreen& screen, const FrameDraw& view, CountWidth counts, Edges edges)
{
    const std::span<const ListingEntry> entries = view.view->drawn(counts);
    if (!view.mirrored) {
        for (const ListingEntry& entry : entries)
            draw(screen, entry, edges);
        return;
    }
    const std::vector<ListingEntry> completed = mirror_completed(entries, Mirror::y);
    for (std::size_t i = entries.size(); i < completed.size(); ++i)
        draw(screen, completed[i], edges);
}

}  // namespace

SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, MapSquare at, Facing facing, Edges edges)
{
    const bool diagonal = is_diagonal(facing);
    const Listing* listing = diagonal ? sources.diagonal : sources.straight;
    if (listing == nullptr)
        throw std::invalid_argument("compose_frame: no listing for the facing");
    SpectrumScreen screen = cleared_screen();
    for (const PlannedSquare& square : frame_plan(*listing, diagonal, sources.mirror_y))
        if (map.wall(planned_square(at, facing, square)))
            for (const FrameDraw& view : square.draws)
                draw(screen, view, listing->counts, edges);
    return screen;
}

}  // namespace korvel
