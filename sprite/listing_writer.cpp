#include "sprite/listing_writer.h"

#include <charconv>
#include <string>
#include <string_view>

namespace korvel {

namespace {

void append_number(std::string& out, std::int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

constexpr std::string_view line_end = "\r\n";

}  // namespace

ListingWriter::ListingWriter(const std::filesystem::path& path)
{
    file_.create(path);
}

ListingWriter::ListingWriter(std::string& text) : text_(&text) {}

void ListingWriter::write(std::string_view bytes)
{
    if (text_)
        text_->append(bytes);
    else
        file_.write(bytes);
}

void ListingWriter::put_block(const SpriteBlock& block)
{
    if (block.entries.empty())
        return;
    std::string text;
    text.reserve(64 + block.entries.size() * 48);
    text += block.name;
    text += line_end;
    text += "DEFB ";
    append_number(text, std::int64_t(block.entries.size()));
    text += line_end;
    for (const BlockEntry& entry : block.entries) {
        text += "DEFB ";
        append_number(text, entry.cell_class);
        text += '+';
        append_number(text, entry.row);
        text += ',';
        append_number(text, entry.col);
        text += ',';
        if (block.with_attributes) {
            append_number(text, entry.attr);
            text += ',';
        }
        text += ' ';
        for (std::size_t k = 0; k < entry.bytes.size(); ++k) {
            if (k > 0)
                text += ',';
            append_number(text, entry.bytes[k]);
        }
        text += line_end;
    }
    text += line_end;
    write(text);
    byte_total_ += block.byte_count();
}

void ListingWriter::finish()
{
    // "; всего: " and " байт" in Windows-1251.
    std::string line = "; \xE2\xF1\xE5\xE3\xEE: ";
    append_number(line, byte_total_);
    line += " \xE1\xE0\xE9\xF2";
    line += line_end;
    write(line);
    if (!text_)
        file_.commit();
}

}  // namespace korvel
