/*
 * Pairs each listing style with the word a command line names it by and a translatable description
 * of what it writes, finds a style from that word, and names the files a style writes in place of
 * a classic listing. A style missing from the table cannot be found by its word.
 */
#include "sprite/listing_style.h"

#include <algorithm>

#include "common/text.h"

namespace korvel {

// QT_TRANSLATE_NOOP only marks each description for translation in the "Text" context; the string
// stays as written here and is translated where the help prints it.
const std::array<ListingStyleName, 7> listing_styles = {{
    {ListingStyle::classic, "classic",
     QT_TRANSLATE_NOOP("Text", "листинг, как его пишет окно: pasmo")},
    {ListingStyle::sjasmplus, "sjasmplus",
     QT_TRANSLATE_NOOP("Text", "имена — метки с начала строки, DEFB с отступом")},
    {ListingStyle::z80asm, "z80asm",
     QT_TRANSLATE_NOOP("Text", "имена с двоеточием: z80asm, GNU as")},
    {ListingStyle::gas, "gas",
     QT_TRANSLATE_NOOP("Text", "имена с двоеточием, строки .byte: GNU as (z80-unknown-coff-as)")},
    {ListingStyle::sdcc, "sdcc",
     QT_TRANSLATE_NOOP("Text", "ассемблер SDCC (sdasz80): .area _CODE, метки _ИМЯ::, строки .db")},
    {ListingStyle::c, "c",
     QT_TRANSLATE_NOOP("Text", "исходник C ОСНОВА.c, массив на вид, и заголовок ОСНОВА.h")},
    {ListingStyle::bin, "bin",
     QT_TRANSLATE_NOOP("Text", "собранные байты ОСНОВА.bin и смещения видов ОСНОВА.inc")},
}};

std::optional<ListingStyle> find_listing_style(std::string_view word)
{
    // An exact, case-sensitive match through the whole table: "c" finds ListingStyle::c, "C" or
    // "sdcc " finds nothing.
    const auto found = std::find_if(listing_styles.begin(), listing_styles.end(),
                                    [word](const ListingStyleName& name) { return word == name.word; });
    if (found == listing_styles.end())
        return std::nullopt;
    return found->style;
}

std::vector<std::filesystem::path> listing_files(const std::filesystem::path& listing, ListingStyle style)
{
    const auto beside = [&listing](const char* extension) {
        // The lambda changes a copy, so `listing` stays as given: "out/sprites90.txt" gives
        // "out/sprites90.c" and "out/sprites90.h".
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
