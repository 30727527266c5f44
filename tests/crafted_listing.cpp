/*
 * Spells blocks out as listing text, one DEFB line per entry after a count line in the chosen
 * keyword, and reads it back with parse_listing, so fixtures go through the real reader; put
 * writes a cell's pixel lines into a screen.
 */
#include "tests/crafted_listing.h"

#include "tests/support.h"

namespace korvel::fixture {

Lines solid(std::uint8_t byte) { return {byte, byte, byte, byte, byte, byte, byte, byte}; }

Listing listing_of(const std::vector<Block>& blocks, const std::string& count_keyword)
{
    std::string text;
    for (const Block& block : blocks) {
        text += block.name + "\n" + count_keyword + " " + std::to_string(block.entries.size()) + "\n";
        for (const Entry& entry : block.entries) {
            // Class and row share one byte as a sum, e.g. class 128 at row 3, column 5 gives "DEFB
            // 128+3,5".
            text += "DEFB " + std::to_string(entry.entry_class) + "+" + std::to_string(entry.row) + ","
                    + std::to_string(entry.column);
            if (entry.attribute)
                text += "," + std::to_string(*entry.attribute);
            for (const std::uint8_t byte : entry.data)
                text += "," + std::to_string(byte);
            text += "\n";
        }
        // A blank line ends each block.
        text += "\n";
    }
    return parse_listing(text + total_line(0), "walls.txt");
}

void put(SpectrumScreen& screen, int row, int column, const Lines& lines)
{
    for (int line = 0; line < 8; ++line)
        screen[bitmap_offset(8 * row + line, column)] = lines[std::size_t(line)];
}

}  // namespace korvel::fixture
