#pragma once

#include <string>

#include "listing/view.h"
#include "common/view_pixels.h"
#include "sprite/listing_options.h"

namespace korvel {

// The pixels a view set as its block in the listing: every occupied character cell an entry,
// classed by its neighbours, row by row and left to right within a row, kept inside the window
// the options reduce the screen to and rebased. The block's storage is reused, so a caller that
// keeps one block allocates nothing per view.
void make_sprite_block(const ViewPixels& pixels, const std::string& name, const ListingOptions& options,
                       ListingView& block);

}  // namespace korvel
