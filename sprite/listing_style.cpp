#include "sprite/listing_style.h"

#include <algorithm>

namespace korvel {

const std::array<ListingStyleName, 7> listing_styles = {{
    {ListingStyle::classic, "classic", "листинг, как его пишет окно: pasmo"},
    {ListingStyle::sjasmplus, "sjasmplus", "имена — метки с начала строки, DEFB с отступом"},
    {ListingStyle::z80asm, "z80asm", "имена с двоеточием: z80asm, GNU as"},
    {ListingStyle::gas, "gas", "имена с двоеточием, строки .byte: GNU as (z80-unknown-coff-as)"},
    {ListingStyle::sdcc, "sdcc", "ассемблер SDCC (sdasz80): .area _CODE, метки _ИМЯ::, строки .db"},
    {ListingStyle::c, "c", "исходник C ОСНОВА.c, массив на вид, и заголовок ОСНОВА.h"},
    {ListingStyle::bin, "bin", "собранные байты ОСНОВА.bin и смещения видов ОСНОВА.inc"},
}};

std::optional<ListingStyle> find_listing_style(std::string_view word)
{
    const auto found = std::find_if(listing_styles.begin(), listing_styles.end(),
                                    [word](const ListingStyleName& name) { return word == name.word; });
    if (found == listing_styles.end())
        return std::nullopt;
    return found->style;
}

std::vector<std::filesystem::path> listing_files(const std::filesystem::path& listing, ListingStyle style)
{
    const auto beside = [&listing](const char* extension) {
        return std::filesystem::path(listing).replace_extension(extension);
    };
    switch (style) {
    case ListingStyle::c:
        return {beside(".c"), beside(".h")};
    case ListingStyle::bin:
        return {beside(".bin"), beside(".inc")};
    default:
        return {listing};
    }
}

}  // namespace korvel
