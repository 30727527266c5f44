#pragma once

#include <string>

#include "listing/view.h"
#include "sprite/cell_grid.h"
#include "sprite/listing_options.h"

namespace korvel {

// The cells of the grid as a view's block in the listing: every occupied cell an entry, classed
// by its neighbours, sorted by row, kept inside the window the options reduce the screen to and
// rebased. The block's storage is reused, so a caller that keeps one block allocates nothing per
// view.
void make_sprite_block(const CellGrid& grid, const std::string& name, const ListingOptions& options,
                       ListingView& block);

}  // namespace korvel
