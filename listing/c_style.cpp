#include <algorithm>
#include <cctype>

#include "common/text.h"
#include "listing/closing_line.h"
#include "listing/style_parts.h"

namespace korvel {

namespace {

// A C source STEM.c, an array a view, and its header STEM.h, in UTF-8 with LF ends.
class CStyle final : public ListingStyle {
public:
    CStyle()
        : ListingStyle("c", QT_TRANSLATE_NOOP("Text", "исходник C ОСНОВА.c, массив на вид, и заголовок ОСНОВА.h"))
    {
    }

    std::vector<std::filesystem::path> files(const std::filesystem::path& listing) const override
    {
        return {std::filesystem::path(listing).replace_extension(".c"),
                std::filesystem::path(listing).replace_extension(".h")};
    }

    void start(StyleText& text, std::string_view stem) const override
    {
        text.first += "#include \"";
        text.first += stem;
        text.first += ".h\"\n\n";
    }

    // The count is written as the bytes it assembles to, so that the array holds exactly what an
    // assembler makes of the listing; where those bytes do not read as the count, a comment gives
    // it. Class and row are joined with "|" rather than "+": the same byte (a row is below 64),
    // but SDCC 4.2 does not warn of an overflow, as it does for "128+1".
    void put_view(StyleText& text, const ListingView& view, const PlacedView&, CountWidth counts) const override
    {
        std::string& out = text.first;
        out += "const unsigned char " + view.name + "[] = {\n    ";
        Z80Bytes count;
        append_count(count, view.count(), counts);
        for (const std::uint8_t byte : count.bytes()) {
            append_number(out, byte);
            out += ',';
        }
        if (stored_count(view.count(), counts) != view.count() || counts == CountWidth::word) {
            out += " /* записей: ";
            append_number(out, view.count());
            out += " */";
        }
        out += '\n';
        for (const ListingEntry& entry : view.entries) {
            out += "    ";
            append_entry_numbers(out, entry, '|');
            out += ",\n";
        }
        out += "};\n\n";
    }

    // The tables that let a game walk the views, and the header that declares everything with its
    // size, so that sizeof works on a view and the compiler checks the two files against each
    // other. ISO C has no empty array, so a listing without views gets tables of one null entry.
    void finish(StyleText& text, std::string_view stem_view, std::span<const PlacedView> views,
                std::int64_t total) const override
    {
        const std::string stem(stem_view);
        std::string& tables = text.first;
        tables += "const unsigned char *const " + stem + "_views[] = {\n";
        for (const PlacedView& view : views)
            tables += "    " + view.name + ",\n";
        if (views.empty())
            tables += "    0,\n";
        tables += "};\n\nconst char *const " + stem + "_names[] = {\n";
        for (const PlacedView& view : views)
            tables += "    \"" + view.name + "\",\n";
        if (views.empty())
            tables += "    0,\n";
        tables += "};\n\nconst unsigned int " + stem + "_view_count = ";
        append_number(tables, std::int64_t(views.size()));
        tables += ";\n\n/* ";
        tables += closing_utf8.before;
        append_number(tables, total);
        tables += closing_utf8.after;
        tables += " */\n";

        std::string guard = "KORVEL_" + stem + "_H";
        std::transform(guard.begin(), guard.end(), guard.begin(), [](unsigned char c) { return char(std::toupper(c)); });
        std::string& header = text.second;
        header += "/* Виды из " + stem + ".c: в каждом массиве сначала число записей, затем записи. */\n"
                  "#ifndef " + guard + "\n#define " + guard + "\n\n"
                  "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
        for (const PlacedView& view : views) {
            header += "extern const unsigned char " + view.name + "[";
            append_number(header, view.size);
            header += "];\n";
        }
        header += "\nextern const unsigned char *const " + stem + "_views[];\n"
                  "extern const char *const " + stem + "_names[];\n"
                  "extern const unsigned int " + stem + "_view_count;\n\n"
                  "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    }
};

}  // namespace

const ListingStyle& c_style()
{
    static const CStyle style;
    return style;
}

}  // namespace korvel
