/*
 * Lays out a view's block as an assembler makes it and works out how much of it a game reads back,
 * with stored_count cutting the count to its width.
 */
#include "listing/view.h"

#include <algorithm>

namespace korvel {

std::int64_t stored_count(std::int64_t count, CountWidth width)
{
    // With 300 entries a byte count keeps 44, so drawn gives only the first 44, while a word keeps
    // all 300.
    return width == CountWidth::byte ? count & 0xFF : count & 0xFFFF;
}

std::span<const ListingEntry> ListingView::drawn(CountWidth width) const
{
    return std::span(entries).first(std::size_t(stored_count(count(), width)));
}

void append_count(Z80Bytes& bytes, std::int64_t count, CountWidth width)
{
    if (width == CountWidth::byte)
        bytes.byte(std::uint8_t(count & 0xFF));
    else
        bytes.word(std::uint16_t(count & 0xFFFF));
}

void append_assembled(Z80Bytes& bytes, const ListingView& view, CountWidth width)
{
    append_count(bytes, view.count(), width);
    for (const ListingEntry& entry : view.entries) {
        bytes.byte(std::uint8_t(entry.entry_class + entry.row));
        bytes.byte(entry.column);
        if (entry.attribute)
            bytes.byte(*entry.attribute);
        bytes.append(entry.data);
    }
}

std::int64_t assembled_size(const ListingView& view, CountWidth width)
{
    // The width's value is the count's size in bytes; each entry is class with row, column and
    // eight data bytes, plus one for an attribute.
    std::int64_t size = std::int64_t(width);
    for (const ListingEntry& entry : view.entries)
        size += entry.attribute ? 11 : 10;
    return size;
}

}  // namespace korvel
