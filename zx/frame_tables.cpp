#include "zx/frame_tables.h"

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>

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

// Every listing of the sources once, set by set, the main face's first (faces may share one). The
// faces' listings of a set draw as one set, whose header says whether its entries carry an
// attribute byte: all or none of them do.
std::vector<const Listing*> face_listings(const FrameSources& sources)
{
    std::vector<const Listing*> listings;
    const auto add = [&listings](const Listing& listing) {
        if (std::ranges::find(listings, &listing) == listings.end())
            listings.push_back(&listing);
    };
    for (const ViewSet set : {ViewSet::straight, ViewSet::diagonal}) {
        if (set == ViewSet::diagonal && sources.diagonal == nullptr)
            break;
        const Listing& main = sources.listing(set);
        add(main);
        for (const FaceListings& face : sources.other_faces) {
            const Listing& listing = sources.listing(set, face.face);
            if (listing.has_attributes != main.has_attributes)
                throw std::invalid_argument("frame_tables: the faces' listings of a set differ in attribute bytes");
            add(listing);
        }
    }
    return listings;
}

std::size_t piece_size(const TablePiece& piece, const FrameBuild& build)
{
    return (build.faces ? layout::faced_piece_header_size : layout::piece_header_size) +
           layout::hider_size * piece.hiders.size() + layout::draw_size * piece.draws.size();
}

std::size_t set_size(const TableSet& set, const FrameBuild& build)
{
    std::size_t size = layout::set_header_size;
    for (const TablePiece& piece : set.pieces)
        size += piece_size(piece, build);
    return size;
}

// A view's block, a merged block or a cover's records, as the tables place them.
struct Chunk {
    enum Kind { block, merged, cover } kind = block;
    const ListingView* view = nullptr;
    std::size_t number = 0;  // of the merged block or the cover
    std::size_t size = 0;
    double nearness = 0;  // 1 for the set's nearest piece down to 0 past its farthest: how often
                          // frames read it
};

// Each chunk's nearness, from the first piece of a set that draws from it.
void nearest_first_use(std::vector<Chunk>& chunks, const FrameTablesPlan& plan)
{
    for (const TableSet& set : plan.sets)
        for (std::size_t p = 0; p < set.pieces.size(); ++p)
            for (const TableDraw& draw : set.pieces[p].draws) {
                const double nearness = 1.0 - double(p) / double(set.pieces.size());
                for (Chunk& chunk : chunks) {
                    const bool drawn = draw.cover() ? chunk.kind == Chunk::cover && chunk.number == draw.merged_block
                                       : draw.view != nullptr ? chunk.kind == Chunk::block && chunk.view == draw.view
                                                              : chunk.kind == Chunk::merged &&
                                                                    chunk.number == draw.merged_block;
                    if (drawn)
                        chunk.nearness = std::max(chunk.nearness, nearness);
                }
            }
}

}  // namespace

// Which of the chunks (the farthest squares' first) to move so that `need` bytes or more, and at
// most `room`, are moved: those of the fewest of the first chunks that make such a sum. None when
// no sum fits.
std::vector<bool> chunks_to_move(const std::vector<Chunk>& chunks, std::size_t need, std::size_t room)
{
    std::vector<bool> chosen(chunks.size());
    if (need > room)
        return chosen;
    constexpr int unreached = -1;
    constexpr int empty = -2;
    std::vector<int> last(room + 1, unreached);  // for each sum, the last chunk of one way to make it
    last[0] = empty;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        for (std::size_t sum = room; sum >= chunks[c].size && chunks[c].size > 0; --sum)
            if (last[sum] == unreached && last[sum - chunks[c].size] != unreached)
                last[sum] = int(c);
        for (std::size_t sum = need; sum <= room; ++sum)
            if (sum > 0 && last[sum] != unreached) {
                for (std::size_t left = sum; left > 0; left -= chunks[std::size_t(last[left])].size)
                    chosen[std::size_t(last[left])] = true;
                return chosen;
            }
    }
    return chosen;
}

FrameTables frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                         std::uint16_t address, std::size_t least_hidden, std::optional<TablesMoving> moving)
{
    const FrameTablesPlan plan = frame_tables_plan(sources, edges, cover, least_hidden);

    // The blocks, the merged blocks and the covers, those of the farthest squares first: the index
    // lies above them, so that what every frame reads lies highest, above 7FFFh where the tables
    // reach it.
    std::vector<Chunk> chunks;
    for (const Listing* listing : face_listings(sources))
        for (const ListingView& view : listing->views)
            if (const auto block = plan.view_blocks.find(&view); block != plan.view_blocks.end())
                chunks.push_back({.view = &view,
                                  .size = entry_size(listing->has_attributes) * block->second.size()});
    for (std::size_t m = 0; m < plan.merged_blocks.size(); ++m)
        chunks.push_back({.kind = Chunk::merged,
                          .number = m,
                          .size = entry_size(plan.merged_blocks[m].front().attribute.has_value()) *
                                  plan.merged_blocks[m].size()});
    for (std::size_t c = 0; c < plan.covers.size(); ++c)
        chunks.push_back({.kind = Chunk::cover, .number = c,
                          .size = record_size(plan.covers[c]) * plan.covers[c].runs.size()});
    nearest_first_use(chunks, plan);
    std::ranges::stable_sort(chunks, std::less{}, &Chunk::nearness);

    FrameTables tables{.bytes = {}, .least_hidden = least_hidden};
    std::size_t total = layout::header_size;
    for (const Chunk& chunk : chunks)
        total += chunk.size;
    for (const TableSet& set : plan.sets)
        total += set_size(set, build);
    std::vector<bool> moved(chunks.size());
    if (moving) {
        tables.copy_high = address + total <= moving->load;
        if (!tables.copy_high) {
            moved = chunks_to_move(chunks, address + total - moving->load, moving->room);
            tables.copy_high = std::ranges::find(moved, true) != moved.end();
        }
    }
    std::map<const ListingView*, std::size_t> first_entry;
    std::vector<std::size_t> merged_at(plan.merged_blocks.size());
    std::vector<std::size_t> cover_at(plan.covers.size());
    std::size_t at = address + layout::header_size;
    std::size_t moved_at = moving ? moving->runtime : 0;
    for (std::size_t c = 0; c < chunks.size(); ++c) {
        const Chunk& chunk = chunks[c];
        std::size_t& chunk_at = moved[c] ? moved_at : at;
        if (chunk.kind == Chunk::block)
            first_entry[chunk.view] = chunk_at;
        else
            (chunk.kind == Chunk::merged ? merged_at : cover_at)[chunk.number] = chunk_at;
        chunk_at += chunk.size;
        (chunk.kind == Chunk::cover ? tables.index_size : tables.listings_size) += chunk.size;
    }
    std::vector<std::size_t> set_at;
    for (const TableSet& set : plan.sets) {
        set_at.push_back(at);
        at += set_size(set, build);
    }
    tables.index_size += layout::header_size + at - set_at.front();

    Z80Bytes bytes;
    Record<layout::header_size> header;
    header.byte(layout::diagonal, sources.diagonal != nullptr ? 1 : 0);
    header.word(layout::straight_set, std::uint16_t(set_at.front()));
    header.word(layout::diagonal_set, std::uint16_t(plan.sets.size() > 1 ? set_at[1] : 0));
    bytes.append(header.bytes);
    // Each block's entries as the loops read them, in the renderer's order the plan gives, and each
    // cover's records; the moved ones after the index.
    const auto append_chunk = [&](Z80Bytes& bytes, const Chunk& chunk) {
        if (chunk.kind == Chunk::cover) {
            const TableCover& cover_records = plan.covers[chunk.number];
            for (const CoverRun& run : cover_records.runs) {
                bytes.byte(cell_low_byte(run.row, run.first_column));
                bytes.byte(std::uint8_t((run.row >> 3) << layout::record_third_shift |
                                        (run.last_column - run.first_column)));
                if (cover_records.attribute)
                    bytes.byte(*cover_records.attribute);
            }
            return;
        }
        const std::vector<ListingEntry>& block =
            chunk.kind == Chunk::block ? plan.view_blocks.at(chunk.view) : plan.merged_blocks[chunk.number];
        for (const ListingEntry& entry : block)
            append_renderer_entry(bytes, entry, build);
    };
    for (std::size_t c = 0; c < chunks.size(); ++c)
        if (!moved[c])
            append_chunk(bytes, chunks[c]);
    for (std::size_t s = 0; s < plan.sets.size(); ++s) {
        const TableSet& set = plan.sets[s];
        std::vector<std::size_t> closed_byte;  // each piece's
        std::size_t piece_at = set_at[s] + layout::set_header_size;
        for (const TablePiece& piece : set.pieces) {
            closed_byte.push_back(piece_at + layout::piece_closed);
            piece_at += piece_size(piece, build);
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
            static_assert(layout::piece_face == layout::piece_header_size);
            if (build.faces)
                bytes.byte(std::uint8_t(piece.face));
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
    tables.bytes = bytes.take();
    if (moving && moved_at > moving->runtime) {
        tables.bytes.resize(moving->load - address);  // the free bytes up to copy_high
        Z80Bytes moved_bytes;
        for (std::size_t c = 0; c < chunks.size(); ++c)
            if (moved[c])
                append_chunk(moved_bytes, chunks[c]);
        const std::vector<std::uint8_t> tail = moved_bytes.take();
        tables.bytes.insert(tables.bytes.end(), tail.begin(), tail.end());
        tables.moved_size = tail.size();
    }
    return tables;
}

FrameWorkspace frame_workspace(const FrameTables& tables, std::size_t tables_end, std::uint16_t code,
                               std::size_t copy_size)
{
    const std::uint16_t copy_at = std::uint16_t(code - copy_size);
    const std::uint8_t reverse_page = std::uint8_t(copy_at / 256 - 1);
    if (tables.moved_size == 0 && tables_end <= std::size_t(reverse_page) * 256)
        return {.reverse_page = reverse_page, .copy_at = copy_at, .moved_size = 0};
    if (tables.copy_high)
        return {.reverse_page = 0x5B, .copy_at = copy_at, .moved_size = tables.moved_size};
    return {.reverse_page = 0x5B, .copy_at = 0x5C00, .moved_size = 0};
}

FrameBuild frame_build(const FrameSources& sources, Edges edges)
{
    const bool attributes =
        sources.straight->has_attributes || (sources.diagonal != nullptr && sources.diagonal->has_attributes);
    return {.or_edges = edges == Edges::or_edges,
            .attributes = attributes,
            .faces = !sources.other_faces.empty(),
            .buffer_page = std::nullopt};
}

FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, std::uint16_t end, std::optional<TablesMoving> moving)
{
    return fitting_frame_tables(sources, build, edges, cover, address,
                                [&](std::size_t size) { return address + size <= end; }, moving);
}

FrameTables fitting_frame_tables(const FrameSources& sources, const FrameBuild& build, Edges edges, Cover cover,
                                 std::uint16_t address, const std::function<bool(std::size_t size)>& fits,
                                 std::optional<TablesMoving> moving)
{
    // Each run the renderer may skip costs a piece in the index: the fewer cells it takes to be worth
    // one, the faster the frames and the larger the tables.
    const std::size_t least_hidden[] = {16, 24, 32, 64, 128, 256, no_skipped_runs};
    std::optional<FrameTables> smallest;
    for (const std::size_t least : least_hidden) {
        FrameTables tables = frame_tables(sources, build, edges, cover, address, least, moving);
        if (fits(tables.bytes.size()))
            return tables;
        if (!smallest || tables.bytes.size() < smallest->bytes.size())
            smallest = std::move(tables);
    }
    return *smallest;
}

}  // namespace korvel
