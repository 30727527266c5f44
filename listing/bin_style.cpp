#include "common/text.h"
#include "listing/style_parts.h"

namespace korvel {

namespace {

// The assembled bytes themselves, STEM.bin, and beside them STEM.inc, an EQU a view with the
// offset of its count, for a game that includes the bytes whole.
class BinStyle final : public ListingStyle {
public:
    BinStyle()
        : ListingStyle("bin", QT_TRANSLATE_NOOP("Text", "собранные байты ОСНОВА.bin и смещения видов ОСНОВА.inc"))
    {
    }

    std::vector<std::filesystem::path> files(const std::filesystem::path& listing) const override
    {
        return {std::filesystem::path(listing).replace_extension(".bin"),
                std::filesystem::path(listing).replace_extension(".inc")};
    }

    void put_view(StyleText& text, const ListingView& view, const PlacedView& place, CountWidth counts) const override
    {
        Z80Bytes bytes;
        append_assembled(bytes, view, counts);
        text.first += bytes.text();
        text.second += place.name + " EQU ";
        append_number(text.second, place.offset);
        text.second += "\r\n";
    }

    void finish(StyleText& text, std::string_view, std::span<const PlacedView>, std::int64_t total) const override
    {
        text.second += assembler_closing_line(total);
    }
};

}  // namespace

const ListingStyle& bin_style()
{
    static const BinStyle style;
    return style;
}

}  // namespace korvel
