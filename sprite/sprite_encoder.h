#pragma once

#include <cstdint>
#include <string>

#include "sprite/cell_grid.h"
#include "sprite/listing_options.h"
#include "sprite/listing_writer.h"
#include "sprite/sprite_block.h"

namespace korvel {

// The view being drawn: its name and its pixels in the cell grid, which stay until the next
// view starts, and the block they make in the listing.
class SpriteEncoder {
public:
    // Starts a view: it takes the name and the whole grid is cleared.
    void put_name_sprite(const std::string& name);
    // Sets pixel (x, y); a pixel off the screen is ignored.
    void build_sprite(std::int32_t x, std::int32_t y)
    {
        if (CellGrid::on_screen(x, y))
            cell_grid_.pixel(x, y) = 1;
    }
    // Whether this view has set pixel (x, y), which lies on the screen.
    bool plotted(std::int32_t x, std::int32_t y) const { return cell_grid_.pixel(x, y) != 0; }
    // Puts the view's block into the listing; a view with no entry inside the window writes
    // nothing. The grid stays as it is.
    void put_sprite(const ListingOptions& options, ListingWriter& listing);

    const CellGrid& cell_grid() const { return cell_grid_; }

private:
    CellGrid cell_grid_;
    std::string name_;
    ListingView block_;
};

}  // namespace korvel
