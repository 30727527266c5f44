/*
 * Parses the text of a classic listing into a Listing, and turns listings back into assembled
 * bytes and count warnings. ListingParser first refuses any control byte in the whole text. It
 * then reads line by line as a state machine: expected_ moves from a view's name to its count
 * line, its entries and an empty line, and so on until the closing total line, after which only
 * blank lines may follow. The first count line fixes DEFB or DEFW, and the first entry line fixes
 * whether entries carry an attribute; every later line is checked against both. Every error throws
 * a Failure naming the file and the current line.
 */
#include "listing/listing.h"

#include <algorithm>
#include <map>

#include "common/failure.h"
#include "common/numbers.h"
#include "common/output_file.h"
#include "common/text.h"
#include "common/warning.h"
#include "listing/closing_line.h"
#include "listing/decimal.h"

namespace korvel {

namespace {

// Screen size in character cells: rows bounds an entry's row and columns its column.
constexpr int rows = 24;
constexpr int columns = 32;

bool is_blank(char c) { return c == ' ' || c == '\t'; }

// A line as a message quotes it: Windows-1251 letters decoded, anything else unprintable as '?',
// long lines cut.
QString quoted(std::string_view line)
{
    // Messages quote at most 40 bytes, and an ellipsis marks a longer line.
    constexpr std::size_t longest = 40;
    QString text;
    for (const char c : line.substr(0, longest)) {
        const auto byte = static_cast<unsigned char>(c);
        // Windows-1251 puts А to я at 0xC0 to 0xFF in order, so 0xC0 gives U+0410 and 0xFF gives
        // U+044F.
        if (byte >= 0x20 && byte < 0x7F)
            text += QChar(byte);
        else if (byte >= 0xC0)
            text += QChar(char16_t(0x0410 + (byte - 0xC0)));  // А to я
        else if (byte == 0xA8 || byte == 0xB8)
            text += QChar(char16_t(byte == 0xA8 ? 0x0401 : 0x0451));  // Ё, ё
        else
            text += u'?';
    }
    if (line.size() > longest)
        text += u'…';
    return Text::tr("«%1»").arg(text);
}

QString in_line(std::string_view line)
{
    // Forms the tail of a message, saying what the offending line held.
    return line.empty() ? Text::tr("а строка пуста") : Text::tr("а в ней ") + quoted(line);
}

// A number of at most nine digits, as the listing writer spells them, blanks around it allowed.
std::optional<std::int64_t> decimal(std::string_view text)
{
    // Blanks around the digits are trimmed first, so " 12 " reads as 12; nine digits stay far
    // inside std::int64_t.
    return plain_decimal(trimmed(text), 9);
}

// The values of a line of the keyword (DEFB or DEFW, in either case), or nothing when the line is
// no such line.
std::optional<std::vector<std::string_view>> keyword_values(std::string_view line, std::string_view keyword)
{
    line = trimmed(line);
    // The keyword must be followed by a blank, so "DEFB5" and a bare "DEFB" are refused; the size
    // check keeps the index inside the line.
    if (line.size() <= keyword.size() || !is_blank(line[keyword.size()]))
        return std::nullopt;
    // Clearing bit 5 upper-cases ASCII letters, so "defb" and "DefB" match; the keyword itself
    // must be given in upper case.
    for (std::size_t i = 0; i < keyword.size(); ++i)
        if ((line[i] & ~0x20) != keyword[i])
            return std::nullopt;
    std::vector<std::string_view> values;
    std::string_view rest = line.substr(keyword.size());
    // Splits at every comma and trims each value: "DEFB 1, 2" gives "1" and "2", and a trailing
    // comma gives an empty last value, which is left to the caller's number checks.
    for (;;) {
        const std::size_t comma = rest.find(',');
        values.push_back(trimmed(rest.substr(0, comma)));
        if (comma == std::string_view::npos)
            return values;
        rest.remove_prefix(comma + 1);
    }
}

std::optional<std::vector<std::string_view>> defb_values(std::string_view line) { return keyword_values(line, "DEFB"); }

// The keyword of a count line of that width.
QString count_keyword(CountWidth width) { return width == CountWidth::word ? QStringLiteral("DEFW") : QStringLiteral("DEFB"); }

// A name is a letter or '_' followed by letters, digits or '_', and the word DEFB in any case is
// refused, so a lone "DEFB" line is never read as a view name.
bool is_name(std::string_view line)
{
    const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    const auto defb = [](std::string_view word) {
        return word.size() == 4 && std::equal(word.begin(), word.end(), "DEFB", [](char c, char d) { return (c & ~0x20) == d; });
    };
    return !line.empty() && letter(line.front())
        && std::all_of(line.begin(), line.end(), [&](char c) { return letter(c) || digit(c); }) && !defb(line);
}

class ListingParser {
public:
    ListingParser(std::string_view text, const std::filesystem::path& path) : text_(text), path_(path) {}

    // Single pass over the text; each line is handled by the state the previous line left in
    // expected_.
    Listing parse()
    {
        refuse_binary();
        while (next_line()) {
            switch (expected_) {
            case Expected::name_or_total:
                read_name_or_total();
                break;
            case Expected::count:
                read_count();
                break;
            case Expected::entry:
                read_entry();
                break;
            // Blanks alone also count as the empty line; after it, another block or the total line
            // may follow.
            case Expected::empty_line:
                if (!trimmed(line_).empty())
                    fail(Text::tr("после %1 вида «%2» ожидалась пустая строка, %3")
                             .arg(entries_text(declared_count_), name(), in_line(line_)));
                expected_ = Expected::name_or_total;
                break;
            case Expected::nothing:
                if (!trimmed(line_).empty())
                    fail(Text::tr("после строки «; всего: N байт» ничего не должно быть, %1").arg(in_line(line_)));
                break;
            }
        }
        // Moves the number past the last line, so end-of-file messages point just after it.
        ++number_;
        // Each fail throws, so no case falls through to the next; only the state reached by the
        // total line finishes normally.
        switch (expected_) {
        case Expected::name_or_total:
            fail(Text::tr("файл кончился, а ожидалась строка «; всего: N байт»"));
        case Expected::count:
            fail(Text::tr("файл кончился, а ожидалась строка %1 с числом записей вида «%2»").arg(count_line(), name()));
        case Expected::entry:
            fail(Text::tr("файл кончился, а ожидалась запись %1 из %2 вида «%3»")
                     .arg(view().entries.size() + 1)
                     .arg(declared_count_)
                     .arg(name()));
        case Expected::empty_line:
            fail(Text::tr("файл кончился, а ожидалась пустая строка после записей вида «%1»").arg(name()));
        case Expected::nothing:
            break;
        }
        return std::move(listing_);
    }

private:
    enum class Expected { name_or_total, count, entry, empty_line, nothing };

    // Cuts the next line at LF and drops one trailing CR, so CR LF and LF files read alike. A last
    // line without LF is still returned, and for "a\n" the call after "a" returns false rather
    // than an empty line.
    bool next_line()
    {
        if (rest_ >= text_.size())
            return false;
        const std::size_t end = text_.find('\n', rest_);
        line_ = text_.substr(rest_, end == std::string_view::npos ? std::string_view::npos : end - rest_);
        rest_ = end == std::string_view::npos ? text_.size() : end + 1;
        if (!line_.empty() && line_.back() == '\r')
            line_.remove_suffix(1);
        // Line numbers are 1-based: after the first call number_ is 1.
        ++number_;
        return true;
    }

    // A control character other than a tab or a line end means the file is no listing at all;
    // say so at its line rather than complain about the first line that happens to be cut from it.
    void refuse_binary()
    {
        int line = 1;
        for (std::size_t i = 0; i < text_.size(); ++i) {
            const auto byte = static_cast<unsigned char>(text_[i]);
            // CR counts as a line end only when LF follows it, so a lone CR is refused as binary.
            const bool line_end = byte == '\n' || (byte == '\r' && i + 1 < text_.size() && text_[i + 1] == '\n');
            if (((byte < 0x20 && byte != '\t') || byte == 0x7F) && !line_end) {
                number_ = line;
                fail(Text::tr("двоичные данные (байт 0x%1), а листинг — текст").arg(uint(byte), 2, 16, QChar(u'0')));
            }
            // Counts lines the same way next_line does, so the reported line matches the one a
            // later message would name.
            line += byte == '\n';
        }
    }

    void read_name_or_total()
    {
        // Empty lines between blocks are skipped.
        if (trimmed(line_).empty())
            return;
        // A line starting with ';' can only be the closing total line; with blanks before the ';'
        // it goes to the name check instead and fails there.
        if (line_.front() == ';') {
            // Built once (static) and compared as raw Windows-1251 bytes against the trimmed line.
            static const std::string head = std::string(closing_comment) + std::string(closing_cp1251.before);
            const std::string_view tail = closing_cp1251.after;
            const std::string_view line = trimmed(line_);
            // The size test demands at least one character between prefix and suffix, so the
            // number passed to decimal is never empty.
            const bool framed = line.starts_with(head) && line.ends_with(tail) && line.size() > head.size() + tail.size();
            const auto total = framed ? decimal(line.substr(head.size(), line.size() - head.size() - tail.size()))
                                      : std::nullopt;
            if (!total)
                fail(Text::tr("ожидалась строка «; всего: N байт» в кодировке Windows-1251, %1").arg(in_line(line_)));
            listing_.declared_total = *total;
            expected_ = Expected::nothing;
            return;
        }
        std::string_view name = line_;
        // Only trailing blanks are dropped here; leading ones make is_name fail, since a name must
        // start with a letter or '_'.
        while (is_blank(name.back()))
            name.remove_suffix(1);
        if (!is_name(name))
            fail(Text::tr("ожидалось имя вида (буквы, цифры и «_», первой не цифра) или строка «; всего: N байт», %1")
                     .arg(in_line(line_)));
        // names_ maps each name to the line it stood on, so a duplicate can report where the first
        // one was.
        const auto [earlier, added] = names_.emplace(std::string(name), number_);
        if (!added)
            fail(Text::tr("вид «%1» уже есть в строке %2").arg(QString::fromLatin1(name)).arg(earlier->second));
        // The new view starts with no entries, and every later view() call refers to it.
        listing_.views.push_back({std::string(name), {}, number_});
        expected_ = Expected::count;
    }

    // "DEFB N" or "DEFW N"; the listing's first count line decides which, the others follow it.
    void read_count()
    {
        const auto byte_values = keyword_values(line_, "DEFB");
        // DEFW is tried only when the line is no DEFB line.
        const auto word_values = byte_values ? std::nullopt : keyword_values(line_, "DEFW");
        const auto& values = byte_values ? byte_values : word_values;
        // Exactly one value is allowed: "DEFB 3" gives 3, "DEFB 3,4" fails.
        const auto count = values && values->size() == 1 ? decimal(values->front()) : std::nullopt;
        if (!count)
            fail(Text::tr("ожидалась строка %1 с числом записей вида «%2», %3").arg(count_line(), name(), in_line(line_)));
        const CountWidth width = byte_values ? CountWidth::byte : CountWidth::word;
        // Zero means no count line yet, since line numbers start at 1.
        if (first_count_line_ == 0) {
            first_count_line_ = number_;
            listing_.counts = width;
        } else if (width != listing_.counts) {
            fail(Text::tr("число записей вида «%1» записано через %2, а в первом счётчике листинга (строка %3) — "
                          "через %4; счётчики листинга либо все DEFB, либо все DEFW")
                     .arg(name(), count_keyword(width))
                     .arg(first_count_line_)
                     .arg(count_keyword(listing_.counts)));
        }
        declared_count_ = *count;
        // A count of 0 goes straight to the empty line, and entries_text then words the message as
        // following a zero counter.
        expected_ = *count == 0 ? Expected::empty_line : Expected::entry;
    }

    void read_entry()
    {
        // Labels the entry for every message below, numbered as entries so far plus one.
        const QString which = Text::tr("запись %1 из %2 вида «%3»")
                                  .arg(view().entries.size() + 1)
                                  .arg(declared_count_)
                                  .arg(name());
        const auto values = defb_values(line_);
        if (!values)
            fail(Text::tr("ожидалась %1, «DEFB класс+строка,столбец, 8 байт», %2").arg(which, in_line(line_)));
        const std::size_t size = values->size();
        // Ten values are class+row, column and 8 bytes; eleven add an attribute after the column.
        if (size != 10 && size != 11)
            fail(Text::tr("%1: значений %2, а нужно 10 (класс+строка, столбец, 8 байт) или 11 (с атрибутом)")
                     .arg(which)
                     .arg(size));
        const bool with_attribute = size == 11;
        if (first_entry_line_ == 0) {
            first_entry_line_ = number_;
            listing_.has_attributes = with_attribute;
        } else if (with_attribute != listing_.has_attributes) {
            fail(Text::tr("%1: значений %2, а в первой записи листинга (строка %3) — %4; атрибут есть либо у "
                          "всех записей, либо ни у одной")
                     .arg(which)
                     .arg(size)
                     .arg(first_entry_line_)
                     .arg(with_attribute ? 10 : 11));
        }

        ListingEntry entry;
        // For "128+5" the class is 128 and the row is 5; a head without '+' fails.
        const std::string_view head = (*values)[0];
        const std::size_t plus = head.find('+');
        const auto entry_class = plus == std::string_view::npos ? std::nullopt : decimal(head.substr(0, plus));
        const auto row = plus == std::string_view::npos ? std::nullopt : decimal(head.substr(plus + 1));
        if (!entry_class || !row)
            fail(Text::tr("%1: первое значение %2 должно быть «класс+строка», например «128+5»").arg(which, quoted(head)));
        // Only the three entry classes are accepted.
        if (*entry_class != inner_cell && *entry_class != outline_cell && *entry_class != run_end_cell)
            fail(Text::tr("%1: класс %2, а бывает 64, 128 или 192").arg(which).arg(*entry_class));
        // Rows run from 0 to 23; 24 or more is refused.
        if (*row >= rows)
            fail(Text::tr("%1: строка экрана %2 больше %3").arg(which).arg(*row).arg(rows - 1));
        entry.entry_class = std::uint8_t(*entry_class);
        entry.row = std::uint8_t(*row);
        // The column is value 1 and, when present, the attribute is value 2.
        entry.column = value((*values)[1], which, Text::tr("столбец"), columns - 1);
        if (with_attribute)
            entry.attribute = value((*values)[2], which, Text::tr("атрибут"), 255);
        for (std::size_t k = 0; k < entry.data.size(); ++k)
            entry.data[k] = value((*values)[size - 8 + k], which, Text::tr("байт %1").arg(k + 1), 255);
        view().entries.push_back(entry);
        // Once view().count() reaches the declared count, the block must end with an empty line.
        if (view().count() == declared_count_)
            expected_ = Expected::empty_line;
    }

    // Parses a decimal value and bounds it by highest; every call passes at most 255, so the cast
    // keeps the value.
    std::uint8_t value(std::string_view text, const QString& which, const QString& what, int highest) const
    {
        const auto number = decimal(text);
        if (!number)
            fail(Text::tr("%1: %2 — %3, не десятичное число").arg(which, what, quoted(text)));
        if (*number > highest)
            fail(Text::tr("%1: %2 — %3, больше %4").arg(which, what).arg(*number).arg(highest));
        return std::uint8_t(*number);
    }

    // The count line expected: the form of the listing's first one, either before it.
    QString count_line() const
    {
        // Before any count line, both forms are offered.
        return first_count_line_ == 0 ? Text::tr("«DEFB N» или «DEFW N»")
                                      : Text::tr("«%1 N»").arg(count_keyword(listing_.counts));
    }

    static QString entries_text(std::int64_t count)
    {
        return count == 0 ? Text::tr("счётчика 0") : Text::tr("%1-й записи").arg(count);
    }

    // Valid only once a name line has added a view; the count, entry and empty-line states that
    // use it come after one.
    ListingView& view() { return listing_.views.back(); }
    const ListingView& view() const { return listing_.views.back(); }
    QString name() const { return QString::fromLatin1(view().name); }

    // Every message is prefixed with the file's display name and number_, the line being read.
    [[noreturn]] void fail(const QString& what) const
    {
        throw Failure(Text::tr("Листинг «%1», строка %2: %3.").arg(display_name(path_)).arg(number_).arg(what));
    }

    // text_ and path_ refer to the caller's data, which must outlive the parser; parse_listing
    // holds both for the whole call.
    std::string_view text_;
    const std::filesystem::path& path_;
    // Offset of the first byte not yet read.
    std::size_t rest_ = 0;
    std::string_view line_;
    int number_ = 0;
    // Zero until the first entry line and the first count line are read; they then keep those
    // lines' numbers for messages.
    int first_entry_line_ = 0;
    int first_count_line_ = 0;
    std::int64_t declared_count_ = 0;  // of the view being read, from its count line
    Expected expected_ = Expected::name_or_total;
    std::map<std::string, int> names_;
    Listing listing_;
};

}  // namespace

// bytes stays alive during parsing, and the Listing copies names into std::string, so nothing in
// it refers to bytes.
Listing read_listing(const std::filesystem::path& path)
{
    const QByteArray bytes = read_whole_file(path);
    return parse_listing(std::string_view(bytes.constData(), std::size_t(bytes.size())), path);
}

Listing parse_listing(std::string_view text, const std::filesystem::path& path)
{
    return ListingParser(text, path).parse();
}

// Gathers one block through append_assembled into a Z80Bytes and hands out its bytes with take.
std::vector<std::uint8_t> assembled_bytes(const ListingView& view, CountWidth counts)
{
    Z80Bytes bytes;
    append_assembled(bytes, view, counts);
    return bytes.take();
}

std::vector<std::uint8_t> assembled_bytes(const Listing& listing)
{
    Z80Bytes bytes;
    for (const ListingView& view : listing.views)
        append_assembled(bytes, view, listing.counts);
    return bytes.take();
}

// A view gets a warning when stored_count changes its count for the listing's width.
std::vector<Warning> count_warnings(const Listing& listing)
{
    std::vector<Warning> warnings;
    for (const ListingView& view : listing.views)
        if (stored_count(view.count(), listing.counts) != view.count())
            warnings.push_back(count_overflow_warning(QString::fromLatin1(view.name), view.count()));
    return warnings;
}

}  // namespace korvel
