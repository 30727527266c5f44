// An arbitrary cell grid and check-box combination through put_sprite, the listing written into
// memory. The listing must keep its own promises (fuzzing::check_listing).

#include <cstdint>
#include <iterator>
#include <string>

#include "fuzz/fuzz_support.h"
#include "sprite/sprite_encoder.h"

namespace {

using namespace korvel;

constexpr CheckBoxId listing_boxes[] = {CheckBox1, CheckBox2, CheckBox4, CheckBox5, CheckBox6, CheckBox8, CheckBox9};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    ControlValues controls;
    for (std::size_t i = 0; i < std::size(listing_boxes); ++i)
        controls.set_checked(listing_boxes[i], (data[0] >> i) & 1);
    const ListingOptions options = read_listing_options(controls);
    SpriteEncoder encoder;
    std::string text;
    ListingWriter listing(text);
    // Each following byte pair picks a pixel; a zero pair ends a view.
    encoder.put_name_sprite("V");
    for (std::size_t i = 1; i + 1 < size; i += 2) {
        if (data[i] == 0 && data[i + 1] == 0) {
            encoder.put_sprite(options, listing);
            encoder.put_name_sprite("V");
            continue;
        }
        encoder.build_sprite(data[i], data[i + 1] % 192);
    }
    encoder.put_sprite(options, listing);
    listing.finish();
    fuzzing::check_listing(text, listing.byte_total());
    return 0;
}
