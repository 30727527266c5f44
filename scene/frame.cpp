#include "scene/frame.h"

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
    const ViewSet set = is_diagonal(standpoint.facing) ? ViewSet::diagonal : ViewSet::straight;
    const CountWidth counts = sources.listing(set).counts;
    SpectrumScreen screen = cleared_screen();
    for (const PlannedSquare& square : frame_plan(sources, set))
        if (map.wall(planned_square(standpoint, square)))
            for (const FrameDraw& view : square.draws)
                for (const ListingEntry& entry : placed_entries(view, counts))
                    draw(screen, entry, edges);
    return screen;
}

}  // namespace korvel
