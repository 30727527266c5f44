#include "zx/viewer_block.h"

#include "assembled/viewer.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"

namespace korvel {

namespace {

void append_word(std::vector<std::uint8_t>& bytes, std::size_t word)
{
    bytes.push_back(std::uint8_t(word & 0xFF));
    bytes.push_back(std::uint8_t(word >> 8));
}

}  // namespace

std::string viewer_printed_name(const std::string& name) { return name.substr(0, viewer_name_length); }

std::vector<std::uint8_t> viewer_block(const Listing& listing, const std::filesystem::path& listing_path)
{
    if (listing.views.empty())
        throw Failure(Text::tr("В листинге «%1» нет ни одного вида: Spectrum нечего показать.")
                          .arg(display_name(listing_path)));

    // The layout viewer.asm reads at view_index: the number of views, the attribute flag, a
    // record of two addresses a view; then the names, then the blocks.
    const std::span<const std::uint8_t> program = assembled::viewer();
    const std::size_t index = viewer_address + program.size();
    const std::size_t records = index + 3;
    std::size_t names_size = 0;
    for (const ListingView& view : listing.views)
        names_size += 1 + viewer_printed_name(view.name).size();
    const std::vector<std::uint8_t> blocks = assembled_bytes(listing);
    const std::size_t size = program.size() + 3 + 4 * listing.views.size() + names_size + blocks.size();
    if (size > viewer_room)
        throw Failure(Text::tr("Листинг «%1» не помещается в память Spectrum: просмотрщику с его видами нужно "
                               "%2 байт (из них %3 — байты листинга), а от адреса %4 до конца памяти "
                               "свободно %5.")
                          .arg(display_name(listing_path))
                          .arg(size)
                          .arg(blocks.size())
                          .arg(viewer_address)
                          .arg(viewer_room));

    std::vector<std::uint8_t> block(program.begin(), program.end());
    block.reserve(size);
    append_word(block, listing.views.size());
    block.push_back(listing.has_attributes ? 1 : 0);
    std::size_t name = records + 4 * listing.views.size();
    std::size_t view_block = name + names_size;
    for (const ListingView& view : listing.views) {
        append_word(block, view_block);
        append_word(block, name);
        view_block += assembled_bytes(view).size();
        name += 1 + viewer_printed_name(view.name).size();
    }
    for (const ListingView& view : listing.views) {
        const std::string printed = viewer_printed_name(view.name);
        block.push_back(std::uint8_t(printed.size()));
        block.insert(block.end(), printed.begin(), printed.end());
    }
    block.insert(block.end(), blocks.begin(), blocks.end());
    return block;
}

}  // namespace korvel
