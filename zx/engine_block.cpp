/*
 * Places the engine block and the frame buffer in memory and assembles the block's bytes.
 * placed_build fixes the buffer's page. engine_block then sizes the frame tables to what leaves
 * room for the block, finds its origin and builds the tables and code at their final places.
 * Placements that cannot work end in a Failure giving the addresses and sizes involved.
 */
#include "zx/engine_block.h"

#include <algorithm>

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "zx/engine_layout.h"

namespace korvel {

namespace {

constexpr std::uint32_t memory_end = 65536;

// Rounds up to a page address and leaves one unchanged: 80F1h gives 8100h, and 8100h stays 8100h.
std::uint32_t page_up(std::uint32_t address) { return (address + 255) / 256 * 256; }

// The block from an origin: the table and the frame tables, the code, the copy, then the page of
// reversed bytes on the next whole page.
struct BlockLayout {
    std::uint32_t origin = 0;
    std::uint32_t code = 0;
    std::uint32_t copy = 0;
    std::uint32_t reverse = 0;  // a page's address
    std::uint32_t end() const { return reverse + 256; }
};

// The parts lie back to back from origin, and only the reverse page may leave a gap, up to 255
// bytes, to reach a page boundary: with the copy ending at 80F1h, the reverse page starts at 8100h
// and the block ends at 8200h.
BlockLayout layout_from(std::uint32_t origin, std::size_t tables_size, std::size_t code_size, std::size_t copy_size)
{
    BlockLayout layout{.origin = origin};
    layout.code = origin + std::uint32_t(engine_layout::table_size + tables_size);
    layout.copy = layout.code + std::uint32_t(code_size);
    layout.reverse = page_up(layout.copy + std::uint32_t(copy_size));
    return layout;
}

// The block that ends at `end`, a page's address: nothing between the parts.
std::uint32_t origin_ending_at(std::uint32_t end, std::size_t tables_size, std::size_t code_size,
                               std::size_t copy_size)
{
    // When `end` is a page address, the copy ends exactly one page below it, so page_up adds no
    // gap. With `end` 0 the unsigned result wraps, and origin_for gets the whole size back as 0
    // minus it.
    return end - std::uint32_t(256 + copy_size + code_size + tables_size + engine_layout::table_size);
}

FrameBuild placed_build(const FrameSources& sources, Edges edges, std::optional<std::uint32_t> buffer)
{
    FrameBuild build = frame_build(sources, edges);
    const std::uint32_t size = std::uint32_t(build.buffer_size());
    // Left to itself, the buffer ends at the top of memory.
    const std::uint32_t start = buffer.value_or(memory_end - size);
    if (start % 256 != 0)
        throw Failure(Text::tr("Буфер кадра должен начинаться с адреса, кратного 256, а --buffer %1.").arg(start));
    if (start < engine_lowest_address || start + size > memory_end)
        throw Failure(Text::tr("Буфер кадра (%1 байт) от адреса %2 не помещается между системными переменными "
                               "(до адреса %3) и концом памяти (65535).")
                          .arg(size)
                          .arg(start)
                          .arg(engine_lowest_address - 1));
    build.buffer_page = std::uint8_t(start / 256);
    // The message lists each third's first page in hex, e.g. start 40960 with third_pages() 8
    // gives A0h, A8h, B0h.
    if (build.or_edges && !build.marks_open_entries()) {
        QStringList pages;
        for (std::size_t third = 0; third < 3; ++third)
            pages << QString::number(start / 256 + third * build.third_pages(), 16).toUpper() + u'h';
        throw Failure(Text::tr("При --edges or номер страницы, с которой начинается каждая треть буфера кадра, "
                               "должен иметь бит 5 (страницы 20h–3Fh, 60h–7Fh, A0h–BFh, E0h–FFh), а у буфера от "
                               "адреса %1 это страницы %2.")
                          .arg(start)
                          .arg(pages.join(QStringLiteral(", "))));
    }
    return build;
}

}  // namespace

EngineBlock engine_block(const FrameSources& sources, FrameRules rules, EnginePlacement placement,
                         const std::filesystem::path& listing_path)
{
    const FrameBuild build = placed_build(sources, rules.edges, placement.buffer);
    const std::uint32_t buffer_start = build.buffer_address();
    const std::uint32_t buffer_end = buffer_start + std::uint32_t(build.buffer_size());
    // The code's size does not depend on its places.
    const std::size_t code_size = engine_code_size(build);
    const std::size_t copy_size = engine_copy_size();

    // Where the block may lie: from the origin given, up to the buffer or the top of memory;
    // left to itself, below the buffer, or above it when there is no room below.
    if (placement.origin && *placement.origin < engine_lowest_address)
        throw Failure(Text::tr("Движок не может начинаться с адреса %1: до адреса %2 лежат ПЗУ, экран и системные "
                               "переменные.")
                          .arg(*placement.origin)
                          .arg(engine_lowest_address - 1));
    // An origin above the buffer is allowed; limit_above then bounds the block by the top of
    // memory instead of the buffer.
    if (placement.origin && *placement.origin >= buffer_start && *placement.origin < buffer_end)
        throw Failure(Text::tr("Движок от адреса %1 попадает в буфер кадра (от %2 до %3).")
                          .arg(*placement.origin)
                          .arg(buffer_start)
                          .arg(buffer_end - 1));
    const auto limit_above = [&](std::uint32_t origin) { return origin < buffer_start ? buffer_start : memory_end; };
    // Gives the given origin when the block with these tables ends within its limit, else nullopt.
    // With no origin given, it puts the block flush against the buffer's start if it fits above
    // engine_lowest_address, else flush against 65536 above the buffer.
    const auto origin_for = [&](std::size_t tables_size) -> std::optional<std::uint32_t> {
        if (placement.origin) {
            const BlockLayout layout = layout_from(*placement.origin, tables_size, code_size, copy_size);
            return layout.end() <= limit_above(*placement.origin) ? placement.origin : std::nullopt;
        }
        for (const std::uint32_t end : {buffer_start, memory_end}) {
            const std::uint32_t lowest = end == buffer_start ? engine_lowest_address : buffer_end;
            const std::uint32_t needed = origin_ending_at(0, tables_size, code_size, copy_size);
            // 0 - needed is the block's total size, e.g. a 5,000-byte block below a buffer at
            // 49152 fits when engine_lowest_address is at most 44152.
            if (std::uint32_t(0) - needed <= end - lowest)
                return origin_ending_at(end, tables_size, code_size, copy_size);
        }
        return std::nullopt;
    };

    // The origin depends on the frame tables' size, so trial tables are placed at the given
    // origin's table address, or 8000h's when none is given. origin_for tells fitting_frame_tables
    // whether each size leaves the block a place.
    const std::uint16_t provisional = std::uint16_t(placement.origin.value_or(0x8000) + engine_layout::table_size);
    const FrameTables fitting = fitting_frame_tables(sources, build, rules.edges, rules.cover, provisional,
                                                     [&](std::size_t size) { return origin_for(size).has_value(); });
    // Asked again with the fitted size to get the origin itself; nullopt means even that size
    // leaves no place.
    const std::optional<std::uint32_t> origin = origin_for(fitting.bytes.size());
    if (!origin) {
        const std::size_t total = engine_layout::table_size + fitting.bytes.size() + code_size + copy_size + 256;
        // Without a given origin, the message gives the room from engine_lowest_address up to the
        // buffer's start.
        const std::uint32_t from = placement.origin.value_or(engine_lowest_address);
        throw Failure(Text::tr("Движок с листингом «%1» не помещается: таблице входов нужно %2 байт, таблицам кадров "
                               "%3, коду %4, рабочим таблицам %5 (со страницей, с которой они начинаются) — всего "
                               "%6, а от адреса %7 до %8 свободно %9.")
                          .arg(display_name(listing_path))
                          .arg(engine_layout::table_size)
                          .arg(fitting.bytes.size())
                          .arg(code_size)
                          .arg(copy_size + 256)
                          .arg(total)
                          .arg(from)
                          .arg(limit_above(from) - 1)
                          .arg(limit_above(from) - from));
    }

    const BlockLayout layout = layout_from(*origin, fitting.bytes.size(), code_size, copy_size);
    // The tables are built again at their final address, with the least_hidden the fitting found.
    const FrameTables tables = frame_tables(sources, build, rules.edges, rules.cover,
                                            std::uint16_t(*origin + engine_layout::table_size), fitting.least_hidden);
    const EnginePlaces places{.origin = std::uint16_t(*origin),
                              .code = std::uint16_t(layout.code),
                              .buffer_page = *build.buffer_page,
                              .copy = std::uint16_t(layout.copy),
                              .reverse_page = std::uint8_t(layout.reverse / 256)};
    const EngineCode code = engine_code(build, places);

    // workspace_size covers the copy, any gap before the reverse page, and that page.
    EngineBlock block{.places = places,
                      .build = build,
                      .bytes = {},
                      .tables_size = tables.bytes.size(),
                      .code_size = code_size,
                      .workspace_size = layout.end() - layout.copy};
    // Entry table, frame tables, then code; resize appends zero bytes for the copy, the gap and
    // the reverse page, so the bytes span origin to layout.end().
    block.bytes = code.table;
    block.bytes.insert(block.bytes.end(), tables.bytes.begin(), tables.bytes.end());
    block.bytes.insert(block.bytes.end(), code.code.begin(), code.code.end());
    block.bytes.resize(layout.end() - layout.origin);
    return block;
}

}  // namespace korvel
