/*
 * Builds the single block the Spectrum viewer loads: the assembled viewer, then the view count and
 * attribute flag, a record for each view with the addresses of its data and its name, the
 * length-prefixed names, and each view's assembled bytes. Sizes are summed first, so every address
 * is known before writing and the whole can be checked against the free memory; the writing passes
 * then walk the views in the same order with the same sizes.
 */
#include "zx/viewer_block.h"

#include "assembled/viewer.h"
#include "assembled/viewer_wide.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/z80_bytes.h"
#include "zx/code_block.h"

namespace korvel {

// substr keeps a name shorter than 32 characters whole.
std::string viewer_printed_name(const std::string& name) { return name.substr(0, viewer_name_length); }

std::vector<std::uint8_t> viewer_block(const Listing& listing, const std::filesystem::path& listing_path)
{
    if (listing.views.empty())
        throw Failure(Text::tr("В листинге «%1» нет ни одного вида: Spectrum нечего показать.")
                          .arg(display_name(listing_path)));

    // The layout viewer.asm reads at view_index: the number of views, the attribute flag, a
    // record of two addresses a view; then the names, then the blocks. The program is the one
    // built for the listing's count width.
    const std::span<const std::uint8_t> program =
        listing.counts == CountWidth::word ? assembled::viewer_wide() : assembled::viewer();
    // The index follows the viewer program directly, as the block is loaded at code_block_address.
    const std::size_t index = code_block_address + program.size();
    // The records follow the 2-byte count and the 1-byte flag.
    const std::size_t records = index + 3;
    std::size_t names_size = 0;
    std::size_t blocks_size = 0;
    for (const ListingView& view : listing.views) {
        // Each name takes a length byte plus its at most 32 printed characters.
        names_size += 1 + viewer_printed_name(view.name).size();
        blocks_size += std::size_t(assembled_size(view, listing.counts));
    }
    const auto too_big = [&](std::size_t total) {
        return Text::tr("Листинг «%1» не помещается в память Spectrum: просмотрщику с его видами нужно "
                        "%2 байт (из них %3 — байты листинга), а от адреса %4 до конца памяти "
                        "свободно %5.")
            .arg(display_name(listing_path))
            .arg(total)
            .arg(blocks_size)
            .arg(code_block_address)
            .arg(code_block_room);
    };
    const std::size_t size =
        fitting_block_size({program.size(), 3 + 4 * listing.views.size(), names_size, blocks_size}, too_big);

    // The addresses are below 65536: the block fits the memory above code_block_address.
    Z80Bytes block;
    block.reserve(size);
    block.append(program);
    block.word(std::uint16_t(listing.views.size()));
    block.byte(listing.has_attributes ? 1 : 0);
    // Names start after all the records and view data after all the names: a 1000-byte viewer at
    // 24000 with 2 views puts the index at 25000, the records at 25003 and the names at 25011.
    std::size_t name = records + 4 * listing.views.size();
    std::size_t view_block = name + names_size;
    for (const ListingView& view : listing.views) {
        // The data address, then the name address, each low byte first.
        block.word(std::uint16_t(view_block));
        block.word(std::uint16_t(name));
        view_block += std::size_t(assembled_size(view, listing.counts));
        name += 1 + viewer_printed_name(view.name).size();
    }
    for (const ListingView& view : listing.views) {
        const std::string printed = viewer_printed_name(view.name);
        // A printed name is at most 32 characters, so its length fits the byte.
        block.byte(std::uint8_t(printed.size()));
        block.append(printed);
    }
    for (const ListingView& view : listing.views)
        append_assembled(block, view, listing.counts);
    return block.take();
}

}  // namespace korvel
