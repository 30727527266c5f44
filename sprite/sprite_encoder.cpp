/*
 * Keeps the current view's name and pixels and, when asked, turns them into a block reused across
 * views and hands it to the listing.
 */
#include "sprite/sprite_encoder.h"

namespace korvel {

void SpriteEncoder::put_name_sprite(const std::string& name)
{
    name_ = name;
    pixels_.clear();
}

void SpriteEncoder::put_sprite(const ListingOptions& options, ListingWriter& listing)
{
    make_sprite_block(pixels_, name_, options, sprite_);
    listing.put_block(sprite_);
}

}  // namespace korvel
