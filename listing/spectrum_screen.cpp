/*
 * Builds a view's screen: a cleared screen with every attribute set to blank, on which each drawn
 * entry and its mirror images are written cell by cell. mirror_completed appends mirrored copies,
 * and draw_entry stores an entry's eight bitmap lines and, when present, its attribute.
 */
#include "listing/spectrum_screen.h"

#include <algorithm>

namespace korvel {

namespace {

std::uint8_t reversed_bits(std::uint8_t byte)
{
    std::uint8_t reversed = 0;
    for (int bit = 0; bit < 8; ++bit)
        if (byte & (1 << bit))
            reversed |= std::uint8_t(0x80 >> bit);
    return reversed;
}

// Only the originals, counted before the loop, are mirrored, so copies are not copied again; for
// xy the x pass mirrors both originals and y copies, giving four entries each.
void complete(std::vector<ListingEntry>& entries, Mirror axis)
{
    const std::size_t originals = entries.size();
    for (std::size_t i = 0; i < originals; ++i) {
        ListingEntry image = entries[i];
        if (axis == Mirror::x) {
            // Row 0 becomes 23 and the cell's lines reverse, flipping top to bottom.
            image.row = std::uint8_t(23 - image.row);
            std::reverse(image.data.begin(), image.data.end());
        } else {
            // Column 3 becomes 28 and each byte's bits reverse, so 0x80 becomes 0x01.
            image.column = std::uint8_t(31 - image.column);
            std::transform(image.data.begin(), image.data.end(), image.data.begin(), reversed_bits);
        }
        entries.push_back(image);
    }
}

}  // namespace

SpectrumScreen cleared_screen()
{
    SpectrumScreen screen{};
    // The bitmap stays zero; only the attribute area after screen_bitmap_size gets
    // blank_attribute.
    std::fill(screen.begin() + screen_bitmap_size, screen.end(), blank_attribute);
    return screen;
}

void draw_entry(SpectrumScreen& screen, const ListingEntry& entry)
{
    for (int line = 0; line < 8; ++line)
        screen[bitmap_offset(8 * entry.row + line, entry.column)] = entry.data[std::size_t(line)];
    if (entry.attribute)
        screen[attribute_offset(entry.row, entry.column)] = *entry.attribute;
}

std::vector<ListingEntry> mirror_completed(std::span<const ListingEntry> entries, Mirror mirror)
{
    std::vector<ListingEntry> completed(entries.begin(), entries.end());
    if (mirror == Mirror::y || mirror == Mirror::xy)
        complete(completed, Mirror::y);
    if (mirror == Mirror::x || mirror == Mirror::xy)
        complete(completed, Mirror::x);
    return completed;
}

SpectrumScreen view_screen(const ListingView& view, Mirror mirror, CountWidth counts)
{
    SpectrumScreen screen = cleared_screen();
    for (const ListingEntry& entry : mirror_completed(view.drawn(counts), mirror))
        draw_entry(screen, entry);
    return screen;
}

}  // namespace korvel
