#include "listing/listing_style.h"

#include <algorithm>

#include "listing/closing_line.h"
#include "listing/style_parts.h"

namespace korvel {

std::vector<std::filesystem::path> ListingStyle::files(const std::filesystem::path& listing) const
{
    return {listing};
}

void ListingStyle::start(StyleText&, std::string_view) const {}

std::span<const ListingStyle* const> listing_styles()
{
    static const std::vector<const ListingStyle*> styles = [] {
        std::vector<const ListingStyle*> all(assembler_styles().begin(), assembler_styles().end());
        all.push_back(&c_style());
        all.push_back(&bin_style());
        return all;
    }();
    return styles;
}

const ListingStyle& classic_style() { return *listing_styles().front(); }

const ListingStyle* find_listing_style(std::string_view word)
{
    const auto styles = listing_styles();
    const auto found =
        std::find_if(styles.begin(), styles.end(), [word](const ListingStyle* style) { return word == style->word; });
    return found == styles.end() ? nullptr : *found;
}

void append_entry_numbers(std::string& out, const ListingEntry& entry, char class_joint)
{
    append_number(out, entry.entry_class);
    out += class_joint;
    append_number(out, entry.row);
    out += ',';
    append_number(out, entry.column);
    out += ',';
    if (entry.attribute) {
        append_number(out, *entry.attribute);
        out += ',';
    }
    out += ' ';
    for (std::size_t k = 0; k < entry.data.size(); ++k) {
        if (k > 0)
            out += ',';
        append_number(out, entry.data[k]);
    }
}

std::string assembler_closing_line(std::int64_t total)
{
    std::string line(closing_comment);
    line += closing_cp1251.before;
    append_number(line, total);
    line += closing_cp1251.after;
    line += "\r\n";
    return line;
}

}  // namespace korvel
