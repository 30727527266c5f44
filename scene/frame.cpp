#include "scene/frame.h"

#include <stdexcept>

namespace korvel {

namespace {

void draw(SpectrumScreen& screen, const ListingEntry& entry, Edges edges)
{
    if (closes_cell(entry, edges)) {
        draw_entry(screen, entry);
        return;
    }
    for (int line = 0; line < 8; ++line)
        screen[bitmap_offset(8 * entry.row + line, entry.column)] |= entry.data[std::size_t(line)];
    if (entry.attribute)
        screen[attribute_offset(entry.row, entry.column)] = *entry.attribute;
}

}  // namespace

SpectrumScreen compose_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint, Edges edges)
{
    const bool diagonal = is_diagonal(standpoint.facing);
    const Listing* listing = diagonal ? sources.diagonal : sources.straight;
    if (listing == nullptr)
        throw std::invalid_argument("compose_frame: no listing for the facing");
    SpectrumScreen screen = cleared_screen();
    for (const PlannedSquare& square : frame_plan(*listing, diagonal, sources.mirror_y))
        if (map.wall(planned_square(standpoint, square)))
            for (const FrameDraw& view : square.draws)
                for (const ListingEntry& entry : placed_entries(view, listing->counts))
                    draw(screen, entry, edges);
    return screen;
}

}  // namespace korvel
