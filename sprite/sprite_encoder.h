#pragma once

#include <cstdint>
#include <string>

#include "common/view_pixels.h"
#include "sprite/listing_options.h"
#include "sprite/listing_writer.h"
#include "sprite/sprite_block.h"

namespace korvel {

// The sprite record: the name and entries of the view being drawn, as its block in the listing
// holds them.
using type_sprite = ListingView;

// The view being drawn: its name and its pixels, which stay until the next view starts, and the
// block they make in the listing.
class SpriteEncoder {
public:
    // Starts a view: it takes the name and every pixel is cleared.
    void put_name_sprite(const std::string& name);
    // Sets pixel (x, y); a pixel off the screen is ignored.
    void build_sprite(std::int32_t x, std::int32_t y) { pixels_.set(x, y); }
    // Whether this view has set pixel (x, y), which lies on the screen.
    bool plotted(std::int32_t x, std::int32_t y) const { return pixels_.test(x, y); }
    // Puts the view's block into the listing; a view with no entry inside the window writes
    // nothing. The pixels stay as they are.
    void put_sprite(const ListingOptions& options, ListingWriter& listing);

private:
    ViewPixels pixels_;
    std::string name_;
    type_sprite sprite_;
};

}  // namespace korvel
