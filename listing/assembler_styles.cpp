#include <string_view>

#include "common/text.h"
#include "listing/style_parts.h"

namespace korvel {

namespace {

// How one assembler spells a block; everything but these pieces is the same in all of them: the
// entry's numbers as the classic listing writes them, Windows-1251 lines with CR LF ends, the
// empty line after a block and the closing comment after ";".
class AssemblerStyle final : public ListingStyle {
public:
    AssemblerStyle(const char* word, const char* description,
                   std::string_view preamble,  // the lines before the first block
                   std::string_view label_prefix, std::string_view label_suffix,
                   std::string_view bytes,  // the start of a line of bytes, its indentation included
                   std::string_view words)  // the start of a line of one 16-bit word
        : ListingStyle(word, description), preamble_(preamble), label_prefix_(label_prefix),
          label_suffix_(label_suffix), bytes_(bytes), words_(words)
    {
    }

    void start(StyleText& text, std::string_view) const override { text.first += preamble_; }

    void put_view(StyleText& text, const ListingView& view, const PlacedView&, CountWidth counts) const override
    {
        std::string& out = text.first;
        out.reserve(out.size() + 64 + view.entries.size() * 48);
        out += label_prefix_;
        out += view.name;
        out += label_suffix_;
        out += crlf;
        out += counts == CountWidth::word ? words_ : bytes_;
        append_number(out, view.count());
        out += crlf;
        for (const ListingEntry& entry : view.entries) {
            out += bytes_;
            append_entry_numbers(out, entry, '+');
            out += crlf;
        }
        out += crlf;
    }

    void finish(StyleText& text, std::string_view, std::span<const PlacedView>, std::int64_t total) const override
    {
        text.first += assembler_closing_line(total);
    }

private:
    static constexpr std::string_view crlf = "\r\n";
    std::string_view preamble_;
    std::string_view label_prefix_;
    std::string_view label_suffix_;
    std::string_view bytes_;
    std::string_view words_;
};

}  // namespace

std::span<const ListingStyle* const> assembler_styles()
{
    // pasmo takes a name alone on its line as a label and DEFB at the start of a line.
    static const AssemblerStyle classic("classic", QT_TRANSLATE_NOOP("Text", "листинг, как его пишет окно: pasmo"),
                                        "", "", "", "DEFB ", "DEFW ");
    // sjasmplus takes whatever starts a line for a label, so the directives are indented.
    static const AssemblerStyle sjasmplus(
        "sjasmplus", QT_TRANSLATE_NOOP("Text", "имена — метки с начала строки, DEFB с отступом"),
        "", "", "", "    DEFB ", "    DEFW ");
    // Debian's z80asm and GNU as want the colon after a label.
    static const AssemblerStyle z80asm("z80asm", QT_TRANSLATE_NOOP("Text", "имена с двоеточием: z80asm, GNU as"),
                                       "", "", ":", "DEFB ", "DEFW ");
    static const AssemblerStyle gas(
        "gas", QT_TRANSLATE_NOOP("Text", "имена с двоеточием, строки .byte: GNU as (z80-unknown-coff-as)"),
        "", "", ":", "\t.byte ", "\t.word ");
    // sdasz80 makes a label with "::" global, so that C sees NAME as the array _NAME; SDCC puts
    // constant data in _CODE as well.
    static const AssemblerStyle sdcc(
        "sdcc", QT_TRANSLATE_NOOP("Text", "ассемблер SDCC (sdasz80): .area _CODE, метки _ИМЯ::, строки .db"),
        "\t.area _CODE\r\n", "_", "::", "\t.db ", "\t.dw ");
    static const ListingStyle* const styles[] = {&classic, &sjasmplus, &z80asm, &gas, &sdcc};
    return styles;
}

}  // namespace korvel
