// The same views spelled for each toolchain: the texts below are worked out by hand from the
// classic listing and what each tool takes.

#include <gtest/gtest.h>

#include <map>

#include "common/failure.h"
#include "sprite/listing_writer.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::read_bytes;

// Builds one entry whose eight data bytes all equal byte. Row and column are narrowed to a byte,
// so callers keep them inside the 24 by 32 cells. The expected texts show no attribute field for
// these entries.
ListingEntry entry(std::uint8_t entry_class, int row, int column, std::uint8_t byte)
{
    ListingEntry line;
    line.entry_class = entry_class;
    line.row = std::uint8_t(row);
    line.column = std::uint8_t(column);
    line.data.fill(byte);
    return line;
}

// Maps the tests' flag onto the writer's count width: false gives one-byte counts, true gives
// two-byte words.
CountWidth counts(bool wide)
{
    return wide ? CountWidth::word : CountWidth::byte;
}

// "SOURCE": the one pixel (3, 10) of a view, in the cell of row 1, column 0 (11 bytes).
ListingView source_block()
{
    ListingView block{"SOURCE", {entry(128, 1, 0, 0)}};
    block.entries[0].data[2] = 16;
    return block;
}

// "S901F0": a full cell at row 11, column 15 and a left-half cell beside it (21 bytes).
ListingView wall_block()
{
    // Each entry assembles to 10 bytes, so this view is 1 + 2 × 10 = 21 bytes; together with
    // SOURCE that makes the total of 32.
    return {"S901F0", {entry(64, 11, 15, 240), entry(192, 11, 16, 255)}};
}

// The files a listing "listing.txt" of these views leaves, by name, in the given style and counts.
std::map<std::string, std::string> written(const char* style, bool wide, const std::vector<ListingView>& blocks)
{
    fixture::WorkFolder folder;
    // The writer derives its output names from the given path: assembler styles write listing.txt,
    // the c style writes listing.c and listing.h, and bin writes listing.bin and listing.inc.
    ListingWriter writer(folder / "listing.txt", *find_listing_style(style), counts(wide));
    for (const ListingView& block : blocks)
        writer.put_block(block);
    // The files are only in place after finish, as the test of a dropped writer below shows.
    writer.finish();
    std::map<std::string, std::string> files;
    // Every entry left in the folder is returned. Comparing the whole map therefore also proves
    // that no other file remains beside the expected ones.
    for (const auto& file : std::filesystem::directory_iterator(folder.path()))
        files[file.path().filename().string()] = read_bytes(file.path());
    return files;
}

// The closing total line, kept as raw bytes with CR LF, for 32 = 11 + 21 assembled bytes.
const std::string total32 = "; \xE2\xF1\xE5\xE3\xEE: 32 \xE1\xE0\xE9\xF2\r\n";

TEST(ListingStyles, EachAssemblerStyleSpellsTheSameTwoViews)
{
    const struct {
        const char* style;
        std::string text;
    } cases[] = {
        {"classic",
         "SOURCE\r\nDEFB 1\r\nDEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n"
         "S901F0\r\nDEFB 2\r\nDEFB 64+11,15, 240,240,240,240,240,240,240,240\r\n"
         "DEFB 192+11,16, 255,255,255,255,255,255,255,255\r\n\r\n" + total32},
        {"sjasmplus",
         "SOURCE\r\n    DEFB 1\r\n    DEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n"
         "S901F0\r\n    DEFB 2\r\n    DEFB 64+11,15, 240,240,240,240,240,240,240,240\r\n"
         "    DEFB 192+11,16, 255,255,255,255,255,255,255,255\r\n\r\n" + total32},
        {"z80asm",
         "SOURCE:\r\nDEFB 1\r\nDEFB 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n"
         "S901F0:\r\nDEFB 2\r\nDEFB 64+11,15, 240,240,240,240,240,240,240,240\r\n"
         "DEFB 192+11,16, 255,255,255,255,255,255,255,255\r\n\r\n" + total32},
        {"gas",
         "SOURCE:\r\n\t.byte 1\r\n\t.byte 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n"
         "S901F0:\r\n\t.byte 2\r\n\t.byte 64+11,15, 240,240,240,240,240,240,240,240\r\n"
         "\t.byte 192+11,16, 255,255,255,255,255,255,255,255\r\n\r\n" + total32},
        {"sdcc",
         "\t.area _CODE\r\n"
         "_SOURCE::\r\n\t.db 1\r\n\t.db 128+1,0, 0,0,16,0,0,0,0,0\r\n\r\n"
         "_S901F0::\r\n\t.db 2\r\n\t.db 64+11,15, 240,240,240,240,240,240,240,240\r\n"
         "\t.db 192+11,16, 255,255,255,255,255,255,255,255\r\n\r\n" + total32},
    };
    // EMPTY, a view without entries, is passed between the other two but appears in no expected
    // text. Views without entries are left out, and the total stays 32.
    for (const auto& c : cases) {
        EXPECT_EQ(written(c.style, false, {source_block(), ListingView{"EMPTY", {}}, wall_block()}),
                  (std::map<std::string, std::string>{{"listing.txt", c.text}}))
            << c.style;
    }
}

TEST(ListingStyles, CSourceHoldsTheAssembledBytesAndTheHeaderDeclaresThemWithTheirSizes)
{
    // In C the class and the row are joined with | instead of +, and lines end in LF only. The two
    // tables list the views in the order they were put.
    const std::string source =
        "#include \"listing.h\"\n\n"
        "const unsigned char SOURCE[] = {\n    1,\n    128|1,0, 0,0,16,0,0,0,0,0,\n};\n\n"
        "const unsigned char S901F0[] = {\n    2,\n    64|11,15, 240,240,240,240,240,240,240,240,\n"
        "    192|11,16, 255,255,255,255,255,255,255,255,\n};\n\n"
        "const unsigned char *const listing_views[] = {\n    SOURCE,\n    S901F0,\n};\n\n"
        "const char *const listing_names[] = {\n    \"SOURCE\",\n    \"S901F0\",\n};\n\n"
        "const unsigned int listing_view_count = 2;\n\n/* всего: 32 байт */\n";
    // The declared array sizes are the assembled sizes: 11 for SOURCE and 21 for S901F0.
    const std::string header =
        "/* Виды из listing.c: в каждом массиве сначала число записей, затем записи. */\n"
        "#ifndef KORVEL_LISTING_H\n#define KORVEL_LISTING_H\n\n"
        "#ifdef __cplusplus\nextern \"C\" {\n#endif\n\n"
        "extern const unsigned char SOURCE[11];\nextern const unsigned char S901F0[21];\n\n"
        "extern const unsigned char *const listing_views[];\nextern const char *const listing_names[];\n"
        "extern const unsigned int listing_view_count;\n\n"
        "#ifdef __cplusplus\n}\n#endif\n\n#endif\n";
    EXPECT_EQ(written("c", false, {source_block(), wall_block()}),
              (std::map<std::string, std::string>{{"listing.c", source}, {"listing.h", header}}));

    // ISO C has no empty array: a listing without views has tables of one null entry.
    const std::map<std::string, std::string> empty = written("c", false, {});
    // With no views, the count is 0 and the total comment says 0 bytes.
    EXPECT_EQ(empty.at("listing.c"),
              "#include \"listing.h\"\n\n"
              "const unsigned char *const listing_views[] = {\n    0,\n};\n\n"
              "const char *const listing_names[] = {\n    0,\n};\n\n"
              "const unsigned int listing_view_count = 0;\n\n/* всего: 0 байт */\n");
}

TEST(ListingStyles, BinHoldsTheAssembledBytesAndIncTheOffsetOfEachCount)
{
    // The explicit length is needed because of the zero bytes. 0x81 is 128 + 1, 0x4B is 64 + 11,
    // 0x0F is 15, 0xCB is 192 + 11 and 0x10 is 16.
    const std::string bytes = std::string("\x01\x81\x00\x00\x00\x10\x00\x00\x00\x00\x00", 11)
        + "\x02\x4B\x0F" + std::string(8, '\xF0') + "\xCB\x10" + std::string(8, '\xFF');
    // Each EQU gives the offset of a view's count in listing.bin; S901F0 starts right after
    // SOURCE's 11 bytes.
    EXPECT_EQ(written("bin", false, {source_block(), wall_block()}),
              (std::map<std::string, std::string>{
                  {"listing.bin", bytes}, {"listing.inc", "SOURCE EQU 0\r\nS901F0 EQU 11\r\n" + total32}}));
}

// A word for every count, low byte first: two bytes more per view in the totals and offsets.
TEST(ListingStyles, WideCountsAreWordsInEveryStyle)
{
    // 34 = 32 plus one extra count byte for each of the two views.
    const std::string total34 = "; \xE2\xF1\xE5\xE3\xEE: 34 \xE1\xE0\xE9\xF2\r\n";
    const std::vector<ListingView> blocks = {source_block(), wall_block()};
    const struct {
        const char* style;
        std::string file;
        std::string starts;
        std::string contains;
    } cases[] = {
        {"classic", "listing.txt", "SOURCE\r\nDEFW 1\r\nDEFB 128+1,0,", "S901F0\r\nDEFW 2\r\nDEFB 64+11,"},
        {"sjasmplus", "listing.txt", "SOURCE\r\n    DEFW 1\r\n    DEFB 128+1,0,", "S901F0\r\n    DEFW 2\r\n"},
        {"z80asm", "listing.txt", "SOURCE:\r\nDEFW 1\r\nDEFB 128+1,0,", "S901F0:\r\nDEFW 2\r\n"},
        {"gas", "listing.txt", "SOURCE:\r\n\t.word 1\r\n\t.byte 128+1,0,", "S901F0:\r\n\t.word 2\r\n"},
        {"sdcc", "listing.txt", "\t.area _CODE\r\n_SOURCE::\r\n\t.dw 1\r\n\t.db 128+1,",
         "_S901F0::\r\n\t.dw 2\r\n"},
        {"c", "listing.c", "#include \"listing.h\"\n\nconst unsigned char SOURCE[] = {\n"
                                       "    1,0, /* записей: 1 */\n    128|1,0,",
         "    2,0, /* записей: 2 */\n"},
        {"c", "listing.h", "/* Виды", "extern const unsigned char SOURCE[12];\n"
                                                 "extern const unsigned char S901F0[22];\n"},
        {"bin", "listing.bin", std::string("\x01\x00\x81\x00", 4), std::string("\x02\x00\x4B\x0F", 4)},
        {"bin", "listing.inc", "SOURCE EQU 0\r\nS901F0 EQU 12\r\n" + total34, ""},
    };
    for (const auto& c : cases) {
        const std::string text = written(c.style, true, blocks).at(c.file);
        // rfind from position 0 only matches at the start, so this checks that the text begins
        // with starts.
        EXPECT_EQ(text.rfind(c.starts, 0), 0u) << c.file << ":\n" << text;
        EXPECT_NE(text.find(c.contains), std::string::npos) << c.file << ":\n" << text;
        // The C and bin files have no assembler total line at their end. The .inc total is checked
        // through its starts field instead.
        if (std::string_view(c.style) != "c" && std::string_view(c.style) != "bin") {
            EXPECT_EQ(text.substr(text.size() - total34.size()), total34) << c.file;
        }
    }
    // 11 + 21 bytes plus two high count bytes.
    EXPECT_EQ(written("bin", true, blocks).at("listing.bin").size(), 34u);
    EXPECT_NE(written("c", true, blocks).at("listing.c").find("/* всего: 34 байт */\n"), std::string::npos);
}

// 300 entries: every assembler keeps 300 mod 256 = 44 of a count byte; the C array and the
// binary hold exactly that byte.
TEST(ListingStyles, ACountAboveByteSizeWarnsUnlessCountsAreWide)
{
    // Each entry is 10 bytes, so this view assembles to 1 + 3000 = 3001 bytes.
    ListingView big{"S902F0", std::vector<ListingEntry>(300, entry(64, 5, 5, 255))};
    const std::string expected_warning =
        "Вид «S902F0»: записей 300, а однобайтный счётчик вмещает не больше 255 — игра прочтёт 44 и нарисует только "
        "первые 44.";
    for (const ListingStyle* style : listing_styles()) {
        for (const bool wide : {false, true}) {
            fixture::WorkFolder folder;
            // Each style is found again through its own word, so every registered style gets a
            // writer.
            ListingWriter writer(folder / "listing.txt", *find_listing_style(style->word), counts(wide));
            writer.put_block(source_block());
            writer.put_block(big);
            writer.finish();
            // 11 bytes for SOURCE and 3001 for big, plus one more count byte per view, 2 in all,
            // when the counts are wide.
            EXPECT_EQ(writer.byte_total(), 11 + 3001 + (wide ? 2 : 0)) << style->word;
            if (wide) {
                // A word holds 300, so no warning is given.
                EXPECT_TRUE(writer.warnings().empty()) << style->word;
                continue;
            }
            ASSERT_EQ(writer.warnings().size(), 1u) << style->word;
            EXPECT_EQ(writer.warnings()[0].kind, Warning::Kind::count_overflow);
            EXPECT_EQ(writer.warnings()[0].text.toStdString(), expected_warning);
        }
    }
    // Assembler styles write the count 300 as it is, leaving it to the assembler to keep its low
    // byte.
    EXPECT_NE(written("classic", false, {big}).at("listing.txt").find("S902F0\r\nDEFB 300\r\n"),
              std::string::npos);
    // C writes the kept byte 44, with the real count in a comment.
    EXPECT_NE(written("c", false, {big}).at("listing.c").find("{\n    44, /* записей: 300 */\n"),
              std::string::npos);
    // 0x2C is 44, and 0x45 is 64 + 5, the first entry's class and row.
    EXPECT_EQ(written("bin", false, {big}).at("listing.bin").substr(0, 2), "\x2C\x45");
    // 0x2C 0x01 is 44 + 256 = 300, low byte first.
    EXPECT_EQ(written("bin", true, {big}).at("listing.bin").substr(0, 3), "\x2C\x01\x45");
}

// A style that writes two files replaces both or neither.
TEST(ListingStyles, TwoFilesReplaceTheirPredecessorsTogether)
{
    for (const char* style : {"c", "bin"}) {
        fixture::WorkFolder folder;
        // files gives both paths the style writes for a listing path, so they can be filled with
        // earlier contents first.
        const std::vector<std::filesystem::path> files = find_listing_style(style)->files(folder / "sprites90.txt");
        ASSERT_EQ(files.size(), 2u);
        for (const auto& file : files)
            fixture::write_bytes(file, "earlier " + file.filename().string());

        {
            // This writer is destroyed without finish; both earlier files must be left untouched.
            ListingWriter dropped(folder / "sprites90.txt", *find_listing_style(style), counts(false));
            dropped.put_block(source_block());
        }
        for (const auto& file : files)
            EXPECT_EQ(read_bytes(file), "earlier " + file.filename().string());

        // The second file cannot be created: the first stays as it was too.
        std::filesystem::remove(files[1]);
        // A directory in place of the second file makes writing it fail during finish.
        std::filesystem::create_directory(files[1]);
        try {
            ListingWriter writer(folder / "sprites90.txt", *find_listing_style(style), counts(false));
            writer.put_block(source_block());
            writer.finish();
            // Reached only if finish throws nothing.
            ADD_FAILURE() << "no failure";
        } catch (const Failure& failure) {
            // The Failure names the path of the file that could not be written.
            EXPECT_NE(std::string(failure.what()).find(files[1].string()), std::string::npos) << failure.what();
        }
        EXPECT_EQ(read_bytes(files[0]), "earlier " + files[0].filename().string());
        // Exactly two entries remain, the first file and the directory, so no temporary file is
        // left behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
    }
}

}  // namespace
}  // namespace korvel
