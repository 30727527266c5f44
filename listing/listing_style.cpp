#include "listing/listing_style.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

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

namespace {

// The decimal spelling of every byte value, so that an entry's eleven numbers need no division:
// the digits, then how many of them there are.
struct ByteSpelling {
    std::array<char, 3> digits{};
    std::uint8_t length = 0;
};

constexpr std::array<ByteSpelling, 256> byte_spellings = [] {
    std::array<ByteSpelling, 256> spellings{};
    for (unsigned value = 0; value < 256; ++value) {
        ByteSpelling& spelling = spellings[value];
        if (value >= 100)
            spelling.digits[spelling.length++] = char('0' + value / 100);
        if (value >= 10)
            spelling.digits[spelling.length++] = char('0' + value / 10 % 10);
        spelling.digits[spelling.length++] = char('0' + value % 10);
    }
    return spellings;
}();

char* put_byte(char* out, std::uint8_t value)
{
    const ByteSpelling& spelling = byte_spellings[value];
    std::memcpy(out, spelling.digits.data(), spelling.digits.size());
    return out + spelling.length;
}

}  // namespace

void append_entry_numbers(std::string& out, const ListingEntry& entry, char class_joint)
{
    // The longest entry, "192+23,31,255, " and eight bytes of three digits, is 48 characters; each
    // byte copies three digits and keeps its own, so the last may write two past its end.
    char line[64];
    char* end = put_byte(line, entry.entry_class);
    *end++ = class_joint;
    end = put_byte(end, entry.row);
    *end++ = ',';
    end = put_byte(end, entry.column);
    *end++ = ',';
    if (entry.attribute) {
        end = put_byte(end, *entry.attribute);
        *end++ = ',';
    }
    *end++ = ' ';
    for (std::size_t k = 0; k < entry.data.size(); ++k) {
        if (k > 0)
            *end++ = ',';
        end = put_byte(end, entry.data[k]);
    }
    out.append(line, end);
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
