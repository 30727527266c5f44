#pragma once

#include <string>

#include "projection/view_pixels.h"
#include "sprite/cell_grid.h"
#include "sprite/listing_options.h"
#include "sprite/sprite_block.h"

namespace korvel {

// A perspective view's block of the listing from the pixels it set: the cell grid filled from
// them and made into the block with these options. The grid and the block are a caller's to
// keep from one view to the next, so that a view allocates nothing.
void make_view_block(const ViewPixels& pixels, const std::string& name, const ListingOptions& options, CellGrid& grid,
                     ListingView& block);

}  // namespace korvel
