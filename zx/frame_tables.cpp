#include "zx/frame_tables.h"

#include <array>
#include <map>
#include <optional>

#include "listing/z80_bytes.h"
#include "zx/frame_tables_layout.h"
#include "zx/frame_tables_plan.h"

namespace korvel {

namespace layout = frame_tables_layout;

namespace {

// A fixed part of the tables (the header, a set's, a piece's, a draw): its fields at the layout's
// offsets.
template <std::size_t size>
struct Record {
    std::array<std::uint8_t, size> bytes{};

    void byte(std::size_t offset, std::uint8_t value) { bytes.at(offset) = value; }
    void word(std::size_t offset, std::uint16_t value)
    {
        bytes.at(offset) = std::uint8_t(value & 0xFF);
        bytes.at(offset + 1) = std::uint8_t(value >> 8);
    }
};

// The low byte of the address of a cell's mask byte in the frame buffer.
std::uint8_t cell_low_byte(int row, int column) { return std::uint8_t((row & 7) << 5 | column); }

// The high byte: the mask page of the cell's third of the screen in the build's buffer.
std::uint8_t mask_page(const ListingEntry& entry, const FrameBuild& build)
{
    return std::uint8_t(build.buffer_address() / 256 + build.third_pages() * std::size_t(entry.row >> 3));
}

// An entry as the renderer's loops read it: its cell, under or marked when the entry leaves it open
// (of class 128 in the plan), its attribute if it has one, its eight bytes.
void append_renderer_entry(Z80Bytes& bytes, const ListingEntry& entry, const FrameBuild& build)
{
    const bool open = build.or_edges && entry.entry_class != inner_cell;
    bytes.byte(cell_low_byte(entry.row, entry.column));
    bytes.byte(std::uint8_t(mask_page(entry, build) & ~(open ? layout::entry_closes : 0)));
    if (entry.attribute)
        bytes.byte(*entry.attribute);
    bytes.append(entry.data);
}

std::size_t entry_size(bool attributes) { return attributes ? layout::attributed_entry_size : layout::entry_size; }

std::size_t record_size(const TableCover& cover)
{
    return cover.attribute ? layout::attributed_record_size : layout::record_size;
}

std::size_t piece_size(const TablePiece& piece)
{
    return layout::piece_header_size + layout::hider_size * piece.hiders.size() +
           layout::draw_size * piece.draws.size();
}

std::size_t set_size(const TableSet& set)
{
    std::size_t size = layout::set_header_size;
    for (const TablePiece& piece : set.pieces)
        size += piece_size(piece);
    return size;
}

}  // namespace

FrameTables frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                         std::uint16_t address, std::size_t least_hidden)
{
    const FrameTablesPlan plan = frame_tables_plan(sources, edges, cover, least_hidden);

    FrameTables tables{.bytes = {}, .least_hidden = least_hidden};
    std::vector<std::size_t> set_at;
    std::size_t at = address + layout::header_size;
    for (const TableSet& set : plan.sets) {
        set_at.push_back(at);
        at += set_size(set);
    }
    tables.index_size = layout::header_size + at - set_at.front();

    // The blocks: the views a square draws in listing order, then the merged entries.
    std::map<const ListingView*, std::size_t> first_entry;
    std::vector<std::size_t> merged_at;
    const std::size_t blocks_at = at;
    for (const TableSet& set : plan.sets)
        for (const ListingView& view : set.listing->views)
            if (const auto block = plan.view_blocks.find(&view); block != plan.view_blocks.end()) {
                first_entry[&view] = at;
                at += entry_size(set.listing->has_attributes) * block->second.size();
            }
    for (const std::vector<ListingEntry>& block : plan.merged_blocks) {
        merged_at.push_back(at);
        at += entry_size(block.front().attribute.has_value()) * block.size();
    }
    tables.listings_size = at - blocks_at;
    std::vector<std::size_t> cover_at;
    for (const TableCover& cover_records : plan.covers) {
        cover_at.push_back(at);
        at += record_size(cover_records) * cover_records.runs.size();
    }
    tables.index_size += at - blocks_at - tables.listings_size;

    Z80Bytes bytes;
    Record<layout::header_size> header;
    header.byte(layout::diagonal, sources.diagonal != nullptr ? 1 : 0);
    header.word(layout::straight_set, std::uint16_t(set_at.front()));
    header.word(layout::diagonal_set, std::uint16_t(plan.sets.size() > 1 ? set_at[1] : 0));
    bytes.append(header.bytes);
    for (std::size_t s = 0; s < plan.sets.size(); ++s) {
        const TableSet& set = plan.sets[s];
        std::vector<std::size_t> closed_byte;  // each piece's
        std::size_t piece_at = set_at[s] + layout::set_header_size;
        for (const TablePiece& piece : set.pieces) {
            closed_byte.push_back(piece_at + layout::piece_closed);
            piece_at += piece_size(piece);
        }
        Record<layout::set_header_size> set_header;
        set_header.byte(layout::set_attributes, set.listing->has_attributes ? 1 : 0);
        set_header.word(layout::set_pieces, std::uint16_t(set.pieces.size()));
        bytes.append(set_header.bytes);
        for (const TablePiece& piece : set.pieces) {
            Record<layout::piece_header_size> piece_header;
            piece_header.byte(layout::piece_along, std::uint8_t(std::int8_t(piece.along)));
            piece_header.byte(layout::piece_across, std::uint8_t(std::int8_t(piece.across)));
            piece_header.byte(layout::piece_counts,
                              std::uint8_t(piece.draws.size() | piece.hiders.size() << layout::piece_hiders_shift |
                                           (piece.same_square ? layout::piece_same_square : 0)));
            bytes.append(piece_header.bytes);
            for (const std::size_t hider : piece.hiders)
                bytes.word(std::uint16_t(closed_byte[hider]));
            for (const TableDraw& draw : piece.draws) {
                // At most draw_max_entries: a draw of more entries could not fit in the memory.
                const std::size_t count = draw.cover() ? draw.records.size() : draw.entries.size();
                std::size_t first = 0;
                if (draw.cover())
                    first = cover_at[draw.merged_block] + draw.first * record_size(plan.covers[draw.merged_block]);
                else
                    first = (draw.view != nullptr ? first_entry.at(draw.view) : merged_at[draw.merged_block]) +
                            draw.first * entry_size(set.listing->has_attributes);
                Record<layout::draw_size> record;
                record.byte(layout::draw_flags,
                            std::uint8_t((draw.mirrored ? layout::draw_mirrored : 0) |
                                         (draw.cover() ? layout::draw_cover : 0) |
                                         (count >> 8) << layout::draw_count_shift));
                record.word(layout::draw_first, std::uint16_t(first));
                record.byte(layout::draw_count_low, std::uint8_t(count));
                bytes.append(record.bytes);
            }
        }
    }
    // Each block's entries as the loops read them, in the renderer's order the plan gives.
    const auto append_block = [&](std::span<const ListingEntry> block) {
        for (const ListingEntry& entry : block)
            append_renderer_entry(bytes, entry, build);
    };
    for (const TableSet& set : plan.sets)
        for (const ListingView& view : set.listing->views)
            if (const auto block = plan.view_blocks.find(&view); block != plan.view_blocks.end())
                append_block(block->second);
    for (const std::vector<ListingEntry>& block : plan.merged_blocks)
        append_block(block);
    for (const TableCover& cover_records : plan.covers)
        for (const CoverRun& run : cover_records.runs) {
            bytes.byte(cell_low_byte(run.row, run.first_column));
            bytes.byte(std::uint8_t((run.row >> 3) << layout::record_third_shift |
                                    (run.last_column - run.first_column)));
            if (cover_records.attribute)
                bytes.byte(*cover_records.attribute);
        }
    tables.bytes = bytes.take();
    return tables;
}

FrameBuild frame_build(const FrameSources& sources, Edges edges)
{
    const bool attributes =
        sources.straight->has_attributes || (sources.diagonal != nullptr && sources.diagonal->has_attributes);
    return {.or_edges = edges == Edges::or_edges, .attributes = attributes, .buffer_page = std::nullopt};
}

FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, std::uint16_t end)
{
    return fitting_frame_tables(sources, build, edges, cover, address,
                                [&](std::size_t size) { return address + size <= end; });
}

FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, const std::function<bool(std::size_t size)>& fits)
{
    // Each run the renderer may skip costs a piece in the index: the fewer cells it takes to be worth
    // one, the faster the frames and the larger the tables.
    const std::size_t least_hidden[] = {16, 24, 32, 64, 128, 256, no_skipped_runs};
    std::optional<FrameTables> smallest;
    for (const std::size_t least : least_hidden) {
        FrameTables tables = frame_tables(sources, build, edges, cover, address, least);
        if (fits(tables.bytes.size()))
            return tables;
        if (!smallest || tables.bytes.size() < smallest->bytes.size())
            smallest = std::move(tables);
    }
    return *smallest;
}

}  // namespace korvel
