#include "sprite/listing_writer.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string_view>

namespace korvel {

namespace {

void append_number(std::string& out, std::int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

constexpr std::string_view crlf = "\r\n";

// "всего: " and " байт" of the closing line in Windows-1251, for the assembler files, and in
// UTF-8, for the C source.
constexpr std::string_view total_cp1251 = "\xE2\xF1\xE5\xE3\xEE: ";
constexpr std::string_view bytes_cp1251 = " \xE1\xE0\xE9\xF2";
constexpr std::string_view total_utf8 = "всего: ";
constexpr std::string_view bytes_utf8 = " байт";

std::string assembler_total_line(std::int64_t total)
{
    std::string line = "; ";
    line += total_cp1251;
    append_number(line, total);
    line += bytes_cp1251;
    line += crlf;
    return line;
}

// How an assembler style spells a block; everything but these pieces is the same in all of them:
// the entry's numbers as the classic listing writes them, the empty line after a block and the
// closing comment after ";".
struct AssemblerSpelling {
    ListingStyle style;
    std::string_view preamble;  // the lines before the first block
    std::string_view label_prefix;
    std::string_view label_suffix;
    std::string_view bytes;  // the start of a line of bytes, its indentation included
    std::string_view word;   // the start of a line of one 16-bit word
};

constexpr AssemblerSpelling assembler_spellings[] = {
    // pasmo takes a name alone on its line as a label and DEFB at the start of a line.
    {ListingStyle::classic, "", "", "", "DEFB ", "DEFW "},
    // sjasmplus takes whatever starts a line for a label, so the directives are indented.
    {ListingStyle::sjasmplus, "", "", "", "    DEFB ", "    DEFW "},
    // Debian's z80asm and GNU as want the colon after a label.
    {ListingStyle::z80asm, "", "", ":", "DEFB ", "DEFW "},
    {ListingStyle::gas, "", "", ":", "\t.byte ", "\t.word "},
    // sdasz80 makes a label with "::" global, so that C sees NAME as the array _NAME; SDCC puts
    // constant data in _CODE as well.
    {ListingStyle::sdcc, "\t.area _CODE\r\n", "_", "::", "\t.db ", "\t.dw "},
};

const AssemblerSpelling* assembler_spelling(ListingStyle style)
{
    for (const AssemblerSpelling& spelling : assembler_spellings)
        if (spelling.style == style)
            return &spelling;
    return nullptr;
}

// The count as a game reads it: one byte, of which an assembler keeps the low byte, or a word.
std::int64_t count_of(const SpriteBlock& block)
{
    return std::int64_t(block.entries.size());
}

// An entry's bytes as the classic listing spells them after its directive: "128+1,0, 0,0,16,…".
// The C style joins class and row with "|" instead, which is the same byte (a row is below 64)
// but does not make SDCC 4.2 warn of an overflow, as "128+1" does.
void append_entry(std::string& out, const SpriteBlock& block, const BlockEntry& entry, char class_joint)
{
    append_number(out, entry.cell_class);
    out += class_joint;
    append_number(out, entry.row);
    out += ',';
    append_number(out, entry.col);
    out += ',';
    if (block.with_attributes) {
        append_number(out, entry.attr);
        out += ',';
    }
    out += ' ';
    for (std::size_t k = 0; k < entry.bytes.size(); ++k) {
        if (k > 0)
            out += ',';
        append_number(out, entry.bytes[k]);
    }
}

// The bytes the block assembles to, count first.
void append_assembled(std::string& out, const SpriteBlock& block, bool wide_counts)
{
    const std::int64_t count = count_of(block);
    out += char(count & 0xFF);
    if (wide_counts)
        out += char(count >> 8 & 0xFF);
    for (const BlockEntry& entry : block.entries) {
        out += char(entry.cell_class + entry.row);
        out += char(entry.col);
        if (block.with_attributes)
            out += char(entry.attr);
        out.append(reinterpret_cast<const char*>(entry.bytes.data()), entry.bytes.size());
    }
}

}  // namespace

ListingWriter::ListingWriter(const std::filesystem::path& listing, const ListingFormat& format)
    : format_(format), stem_(listing.stem().string())
{
    const std::vector<std::filesystem::path> files = listing_files(listing, format.style);
    file_.create(files[0]);
    if (files.size() > 1)
        companion_.create(files[1]);
    if (const AssemblerSpelling* spelling = assembler_spelling(format.style))
        file_.write(spelling->preamble);
    else if (format.style == ListingStyle::c)
        file_.write("#include \"" + stem_ + ".h\"\n\n");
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
    if (format_.style == ListingStyle::c)
        put_c_block(block);
    else if (format_.style == ListingStyle::bin)
        put_bin_block(block);
    else
        put_assembler_block(block);
    const std::int64_t size = block.byte_count(format_.wide_counts);
    views_.push_back({block.name, byte_total_, size});
    byte_total_ += size;
    if (!format_.wide_counts && count_of(block) > 0xFF)
        warnings_.push_back(count_overflow_warning(QString::fromStdString(block.name), count_of(block)));
}

void ListingWriter::put_assembler_block(const SpriteBlock& block)
{
    const AssemblerSpelling& spelling = *assembler_spelling(format_.style);
    std::string text;
    text.reserve(64 + block.entries.size() * 48);
    text += spelling.label_prefix;
    text += block.name;
    text += spelling.label_suffix;
    text += crlf;
    text += format_.wide_counts ? spelling.word : spelling.bytes;
    append_number(text, count_of(block));
    text += crlf;
    for (const BlockEntry& entry : block.entries) {
        text += spelling.bytes;
        append_entry(text, block, entry, '+');
        text += crlf;
    }
    text += crlf;
    write(text);
}

// The count is written as the bytes it assembles to, so that the array holds exactly what an
// assembler makes of the listing; where those bytes do not read as the count, a comment gives it.
void ListingWriter::put_c_block(const SpriteBlock& block)
{
    const std::int64_t count = count_of(block);
    std::string text = "const unsigned char " + block.name + "[] = {\n    ";
    append_number(text, count & 0xFF);
    text += ',';
    if (format_.wide_counts) {
        append_number(text, count >> 8 & 0xFF);
        text += ',';
    }
    if (format_.wide_counts || count > 0xFF) {
        text += " /* записей: ";
        append_number(text, count);
        text += " */";
    }
    text += '\n';
    for (const BlockEntry& entry : block.entries) {
        text += "    ";
        append_entry(text, block, entry, '|');
        text += ",\n";
    }
    text += "};\n\n";
    file_.write(text);
}

void ListingWriter::put_bin_block(const SpriteBlock& block)
{
    std::string bytes;
    append_assembled(bytes, block, format_.wide_counts);
    file_.write(bytes);
    std::string line = block.name + " EQU ";
    append_number(line, byte_total_);
    line += crlf;
    companion_.write(line);
}

void ListingWriter::finish()
{
    if (format_.style == ListingStyle::c) {
        finish_c();
    } else if (format_.style == ListingStyle::bin) {
        finish_bin();
    } else {
        write(assembler_total_line(byte_total_));
        if (!text_)
            file_.commit();
    }
}

// The tables that let a game walk the views, and the header that declares everything with its
// size, so that sizeof works on a view and the compiler checks the two files against each other.
// ISO C has no empty array, so a listing without views gets tables of one null entry.
void ListingWriter::finish_c()
{
    std::string tables = "const unsigned char *const " + stem_ + "_views[] = {\n";
    for (const View& view : views_)
        tables += "    " + view.name + ",\n";
    if (views_.empty())
        tables += "    0,\n";
    tables += "};\n\nconst char *const " + stem_ + "_names[] = {\n";
    for (const View& view : views_)
        tables += "    \"" + view.name + "\",\n";
    if (views_.empty())
        tables += "    0,\n";
    tables += "};\n\nconst unsigned int " + stem_ + "_view_count = ";
    append_number(tables, std::int64_t(views_.size()));
    tables += ";\n\n/* ";
    tables += total_utf8;
    append_number(tables, byte_total_);
    tables += bytes_utf8;
    tables += " */\n";
    file_.write(tables);

    std::string guard = "KORVEL_" + stem_ + "_H";
    std::transform(guard.begin(), guard.end(), guard.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    std::string header = "/* Виды из " + stem_ + ".c: в каждом массиве сначала число записей, затем записи. */\n"
                         "#ifndef " + guard + "\n#define " + guard + "\n\n"
                         "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n";
    for (const View& view : views_) {
        header += "extern const unsigned char " + view.name + "[";
        append_number(header, view.size);
        header += "];\n";
    }
    header += "\nextern const unsigned char *const " + stem_ + "_views[];\n"
              "extern const char *const " + stem_ + "_names[];\n"
              "extern const unsigned int " + stem_ + "_view_count;\n\n"
              "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    companion_.write(header);
    commit_together({&file_, &companion_});
}

void ListingWriter::finish_bin()
{
    companion_.write(assembler_total_line(byte_total_));
    commit_together({&file_, &companion_});
}

}  // namespace korvel
