// Arbitrary bytes as a listing for the reader, and whatever it accepts through the screens, the
// pictures and the sheet. A refusal is a Failure; an accepted listing keeps its own promises: as
// many entries as its count, the assembled size that follows from them, rows and columns on the
// screen.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "common/failure.h"
#include "listing/listing.h"
#include "listing/screen_image.h"
#include "listing/sheet.h"
#include "listing/spectrum_screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace korvel;
    Listing listing;
    try {
        listing = parse_listing(std::string_view(reinterpret_cast<const char*>(data), size), "listing.txt");
    } catch (const Failure&) {
        return 0;
    }
    std::size_t bytes = 0;
    for (const ListingView& view : listing.views) {
        if (view.drawn(listing.counts).size() != std::size_t(stored_count(view.count(), listing.counts)))
            std::abort();
        for (const ListingEntry& entry : view.entries)
            if (entry.row > 23 || entry.column > 31 || entry.attribute.has_value() != listing.has_attributes)
                std::abort();
        const std::size_t block = assembled_bytes(view, listing.counts).size();
        if (block != std::size_t(listing.counts) + view.entries.size() * (listing.has_attributes ? 11 : 10))
            std::abort();
        bytes += block;
        for (const Mirror mirror : {Mirror::none, Mirror::x, Mirror::y, Mirror::xy})
            if (screen_image(view_screen(view, mirror, listing.counts)).isNull())
                std::abort();
    }
    if (assembled_bytes(listing).size() != bytes)
        std::abort();
    // A sheet of many views takes long to draw and tells no more.
    if (listing.views.size() <= 12 && view_sheet(listing, Mirror::xy).isNull())
        std::abort();
    return 0;
}
