#include "tests/farther_ink.h"

#include <algorithm>
#include <array>
#include <vector>

namespace korvel::fixture {

namespace {

constexpr int cells = 768;
constexpr int columns = 32;
constexpr int nobody = -1;

// The pixels of one cell: line by line from the top, bit 7 (the leftmost pixel) first.
using CellPixels = std::array<int, 64>;

// The hull of the pixels the entries set, as runs of pixel x along each pixel line. The leftmost
// and the rightmost pixel of each line make the same hull as all of them.
CellCover ink_outline(std::span<const ListingEntry> entries)
{
    constexpr int lines = 192;
    std::array<int, lines> leftmost;
    std::array<int, lines> rightmost;
    leftmost.fill(8 * columns);
    rightmost.fill(-1);
    for (const ListingEntry& entry : entries)
        for (int line = 0; line < 8; ++line)
            for (int bit = 0; bit < 8; ++bit)
                if (entry.data[std::size_t(line)] & (0x80 >> bit)) {
                    const std::size_t y = std::size_t(8 * entry.row + line);
                    leftmost[y] = std::min(leftmost[y], 8 * entry.column + bit);
                    rightmost[y] = std::max(rightmost[y], 8 * entry.column + bit);
                }
    std::vector<LatticePoint> pixels;
    for (int y = 0; y < lines; ++y)
        if (rightmost[std::size_t(y)] >= 0) {
            pixels.push_back({leftmost[std::size_t(y)], y});
            pixels.push_back({rightmost[std::size_t(y)], y});
        }
    return lattice_hull(std::move(pixels));
}

bool wholly_inside(const CellCover& outline, int cell)
{
    const int left = 8 * (cell % columns);
    const int top = 8 * (cell / columns);
    for (int y = top; y < top + 8; ++y)
        if (!outline.contains(y, left) || !outline.contains(y, left + 7))
            return false;
    return true;
}

// Whose ink each set pixel is: the last square drawn that set it. A pixel the square's entries set
// is its own; any other pixel still set was left by the squares before it. Only the cells the
// square drew into or changed need a look.
void take_ownership(std::vector<CellPixels>& owner, const SpectrumScreen& before, const SpectrumScreen& screen,
                    std::span<const ListingEntry> entries, int square)
{
    std::vector<std::array<std::uint8_t, 8>> own(cells);
    std::vector<bool> touched(cells);
    for (const ListingEntry& entry : entries) {
        touched[std::size_t(entry.row * columns + entry.column)] = true;
        for (int line = 0; line < 8; ++line)
            own[std::size_t(entry.row * columns + entry.column)][std::size_t(line)] |= entry.data[std::size_t(line)];
    }
    for (int cell = 0; cell < cells; ++cell)
        for (int line = 0; line < 8; ++line) {
            const std::size_t offset = bitmap_offset(8 * (cell / columns) + line, cell % columns);
            touched[std::size_t(cell)] = touched[std::size_t(cell)] || before[offset] != screen[offset];
        }
    for (int cell = 0; cell < cells; ++cell)
        for (int line = 0; line < 8 && touched[std::size_t(cell)]; ++line) {
            const std::uint8_t byte = screen[bitmap_offset(8 * (cell / columns) + line, cell % columns)];
            for (int bit = 0; bit < 8; ++bit) {
                int& pixel = owner[std::size_t(cell)][std::size_t(8 * line + bit)];
                const int mask = 0x80 >> bit;
                if (!(byte & mask))
                    pixel = nobody;
                else if (own[std::size_t(cell)][std::size_t(line)] & mask)
                    pixel = square;
            }
        }
}

}  // namespace

SquareDrawing composer_drawing(Edges edges, Cover cover)
{
    return [edges, cover](SpectrumScreen& screen, std::span<const ListingEntry> entries) {
        draw_square(screen, entries, square_cover(entries, cover), edges);
    };
}

MeasuredFrame measure_frame(const FrameSources& sources, const MazeMap& map, Standpoint standpoint,
                            const SquareDrawing& drawing)
{
    const ViewSet set = is_diagonal(standpoint.facing) ? ViewSet::diagonal : ViewSet::straight;
    const CountWidth counts = sources.listing(set).counts;
    MeasuredFrame frame{cleared_screen(), 0};
    std::vector<CellPixels> owner(cells);
    for (CellPixels& pixels : owner)
        pixels.fill(nobody);
    std::vector<int> last_entry(cells, nobody);
    std::vector<CellCover> outlines;
    for (const PlannedSquare& square : frame_plan(sources, set)) {
        if (!map.wall(planned_square(standpoint, square)))
            continue;
        const int drawn = int(outlines.size());
        const std::vector<ListingEntry> entries = square_entries(square.draws, counts);
        const SpectrumScreen before = frame.screen;
        drawing(frame.screen, entries);
        take_ownership(owner, before, frame.screen, entries, drawn);
        for (const ListingEntry& entry : entries)
            last_entry[std::size_t(entry.row * columns + entry.column)] = drawn;
        outlines.push_back(ink_outline(entries));
    }
    for (int cell = 0; cell < cells; ++cell) {
        int nearest = int(outlines.size()) - 1;
        while (nearest >= 0 && !wholly_inside(outlines[std::size_t(nearest)], cell))
            --nearest;
        if (nearest < 0 || last_entry[std::size_t(cell)] > nearest)
            continue;
        for (const int pixel : owner[std::size_t(cell)])
            if (pixel != nobody && pixel < nearest) {
                ++frame.farther_ink_cells;
                break;
            }
    }
    return frame;
}

}  // namespace korvel::fixture
