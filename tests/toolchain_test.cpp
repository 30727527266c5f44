// Every style of the listings taken by the tool it is written for, as a game's build would take
// it: each assembles or compiles to the very bytes pasmo makes of the classic listing, and the
// names stand where pasmo puts the labels of the views.

#include <gtest/gtest.h>

#include <QProcess>

#include <algorithm>
#include <sstream>

#include "listing/listing_style.h"
#include "tests/assembler.h"
#include "tests/cli_runner.h"
#include "tests/support.h"
#include "tests/toolchain.h"

namespace korvel {
namespace {

using fixture::read_bytes;
using fixture::run_tool;
using fixture::WorkFolder;
using fixture::gcc;
using fixture::linked_bytes;
using fixture::program;
using fixture::sdasz80;
using fixture::sdcc;
using fixture::z80_as;
using fixture::z80_objcopy;
using fixture::z80asm;

// pasmo's bytes as text and its labels as numbers, the form the other tools' outputs are read in.
struct Assembled {
    std::string bytes;
    std::map<std::string, long> labels;
};

Assembled pasmo_assembled(const std::filesystem::path& listing)
{
    const fixture::Assembly assembly = fixture::assemble(listing);
    return {std::string(assembly.bytes.begin(), assembly.bytes.end()),
            std::map<std::string, long>(assembly.labels.begin(), assembly.labels.end())};
}

QString text(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

// "NAME EQU 123" lines of a bin style's offsets.
std::map<std::string, long> equ_lines(const std::string& inc)
{
    std::map<std::string, long> offsets;
    std::istringstream lines(inc);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string name;
        std::string equ;
        long offset = -1;
        if (words >> name >> equ >> offset && equ == "EQU")
            offsets[name] = offset;
    }
    return offsets;
}

// "S _NAME Def00061B" lines of an SDCC object file: the global symbols and their offsets.
std::map<std::string, long> rel_symbols(const std::string& rel)
{
    std::map<std::string, long> symbols;
    std::istringstream lines(rel);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string tag;
        std::string name;
        std::string definition;
        if (words >> tag >> name >> definition && tag == "S" && name.size() > 1 && name[0] == '_'
            && definition.rfind("Def", 0) == 0)
            symbols[name.substr(1)] = std::stol(definition.substr(3), nullptr, 16);
    }
    return symbols;
}

// Compares two binaries by their size and their first difference, rather than printing both.
::testing::AssertionResult same_bytes(const std::string& made, const std::string& expected)
{
    const auto difference = std::mismatch(made.begin(), made.end(), expected.begin(), expected.end());
    if (difference.first == made.end() && difference.second == expected.end())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << made.size() << " bytes where pasmo makes " << expected.size()
                                         << ", the first difference at offset " << (difference.first - made.begin());
}

// The views of a listing in listing order, from the addresses of their labels.
std::vector<std::string> in_address_order(const std::map<std::string, long>& labels)
{
    std::vector<std::pair<long, std::string>> by_address;
    for (const auto& [name, address] : labels)
        by_address.push_back({address, name});
    std::sort(by_address.begin(), by_address.end());
    std::vector<std::string> names;
    for (const auto& entry : by_address)
        names.push_back(entry.second);
    return names;
}

// A C program that writes the views of the listings, in order, to its standard output and checks
// the tables of each file against the names; it links the files of two listings into one program.
std::string c_driver(const std::vector<std::pair<std::string, std::vector<std::string>>>& listings)
{
    std::string driver = "#include <stdio.h>\n#include <string.h>\n";
    for (const auto& [stem, names] : listings)
        driver += "#include \"" + stem + ".h\"\n";
    driver += "int main(void)\n{\n";
    for (const auto& [stem, names] : listings) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string& name = names[i];
            const std::string index = std::to_string(i);
            driver += "    fwrite(" + name + ", 1, sizeof " + name + ", stdout);\n";
            driver += "    if (" + stem + "_views[" + index + "] != " + name + " || strcmp(" + stem + "_names[" + index
                + "], \"" + name + "\") != 0)\n        return 1;\n";
        }
        driver += "    if (" + stem + "_view_count != " + std::to_string(names.size()) + ")\n        return 2;\n";
    }
    driver += "    return 0;\n}\n";
    return driver;
}

struct Setting {
    const char* name;
    QStringList options;
};

void PrintTo(const Setting& setting, std::ostream* out)
{
    *out << setting.name;
}

class Toolchains : public ::testing::TestWithParam<Setting> {
protected:
    // Every pixel of a 176 by 176 face dark: the views of the straight set are large and many,
    // one of them (the centre block of the second level, the face seen whole) with 484 entries,
    // more than a count byte holds.
    static void SetUpTestSuite() { dark_face = new std::string(fixture::dark_face(176, 176)); }
    static void TearDownTestSuite()
    {
        delete dark_face;
        dark_face = nullptr;
    }

    // The folder of one style, holding what korvel-cli wrote in it for the setting.
    std::filesystem::path write_style(const char* style)
    {
        const std::filesystem::path folder = work / style;
        std::filesystem::create_directory(folder);
        fixture::write_bytes(folder / "original.txt", *dark_face);
        const fixture::Outcome outcome = fixture::korvel_cli(
            QStringList{"-C", text(folder), "--syntax", style} + GetParam().options + QStringList{"source", "straight"},
            work);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.err;
        return folder;
    }

    // pasmo's bytes and labels of both classic listings.
    void assemble_classic()
    {
        const std::filesystem::path folder = write_style("classic");
        for (const std::string stem : stems)
            classic[stem] = pasmo_assembled(folder / (stem + ".txt"));
        ASSERT_FALSE(classic["source"].bytes.empty());
    }

    static inline std::string* dark_face = nullptr;
    static constexpr const char* stems[] = {"source", "sprites90"};
    WorkFolder work;
    std::map<std::string, Assembled> classic;
};

TEST_P(Toolchains, SjasmplusAssemblesItsStyleWithoutOptions)
{
    KORVEL_REQUIRE_SJASMPLUS();
    assemble_classic();
    const std::filesystem::path folder = write_style("sjasmplus");
    for (const std::string stem : stems) {
        run_tool(fixture::sjasmplus(), {"--nologo", text("--raw=" + stem + ".out"), text(stem + ".txt")},
                 folder);
        EXPECT_TRUE(same_bytes(read_bytes(folder / (stem + ".out")), classic[stem].bytes)) << stem;
    }
}

TEST_P(Toolchains, DebiansZ80asmAndGnuAsAssembleTheirStyles)
{
    assemble_classic();
    const std::filesystem::path z80asm_folder = write_style("z80asm");
    const std::filesystem::path gas_folder = write_style("gas");
    for (const std::string stem : stems) {
        run_tool(program(z80asm), {"-o", text(stem + ".out"), text(stem + ".txt")}, z80asm_folder);
        EXPECT_TRUE(same_bytes(read_bytes(z80asm_folder / (stem + ".out")), classic[stem].bytes)) << stem;

        run_tool(program(z80_as), {"-o", text(stem + ".o"), text(stem + ".txt")}, gas_folder);
        run_tool(program(z80_objcopy), {"-O", "binary", text(stem + ".o"), text(stem + ".out")}, gas_folder);
        EXPECT_TRUE(same_bytes(read_bytes(gas_folder / (stem + ".out")), classic[stem].bytes)) << stem;
    }
}

// sdldz80 links the area from address 0 into Intel hex, which objcopy turns into the raw bytes.
TEST_P(Toolchains, SdasAssemblesItsStyleWithGlobalLabels)
{
    assemble_classic();
    const std::filesystem::path folder = write_style("sdcc");
    for (const std::string stem : stems) {
        run_tool(program(sdasz80), {"-o", text(stem + ".rel"), text(stem + ".txt")}, folder);
        EXPECT_TRUE(same_bytes(linked_bytes(folder, stem, {text(stem + ".rel")}), classic[stem].bytes)) << stem;
        EXPECT_EQ(rel_symbols(read_bytes(folder / (stem + ".rel"))), classic[stem].labels) << stem;
    }
}

TEST_P(Toolchains, TheCStyleCompilesWithGccAndSdccToTheSameBytes)
{
    assemble_classic();
    const std::filesystem::path folder = write_style("c");
    std::vector<std::pair<std::string, std::vector<std::string>>> listings;
    std::string expected;
    for (const std::string stem : stems) {
        listings.push_back({stem, in_address_order(classic[stem].labels)});
        expected += classic[stem].bytes;

        // SDCC puts constant data in _CODE in the order of the source, the views first, so they
        // lie where pasmo assembles them, and the tables after them; it must not warn.
        EXPECT_EQ(run_tool(program(sdcc), {"-mz80", "-c", text(stem + ".c"), "-o", text(stem + ".rel")}, folder), "")
            << stem;
        const std::string linked = linked_bytes(folder, stem, {text(stem + ".rel")});
        EXPECT_TRUE(same_bytes(linked.substr(0, classic[stem].bytes.size()), classic[stem].bytes)) << stem;
        std::map<std::string, long> views = rel_symbols(read_bytes(folder / (stem + ".rel")));
        for (const char* table : {"_views", "_names", "_view_count"})
            EXPECT_EQ(views.erase(stem + table), 1u) << stem << table;
        EXPECT_EQ(views, classic[stem].labels) << stem;
    }

    fixture::write_bytes(folder / "driver.c", c_driver(listings));
    run_tool(program(gcc),
             {"-std=c99", "-Wall", "-Wextra", "-pedantic", "-Werror", "-o", "views", "driver.c", "source.c", "sprites90.c"},
             folder);
    QProcess views;
    views.setWorkingDirectory(text(folder));
    views.start(text(folder / "views"), {});
    ASSERT_TRUE(views.waitForFinished(60000));
    EXPECT_EQ(views.exitCode(), 0) << "the tables do not match the views";
    EXPECT_TRUE(same_bytes(views.readAllStandardOutput().toStdString(), expected));
}

// pasmo takes the offsets as classic syntax and finds each name where the classic listing's
// label stands, at the view's count.
TEST_P(Toolchains, BinHoldsPasmosBytesAndIncTheAddressesOfItsLabels)
{
    assemble_classic();
    const std::filesystem::path folder = write_style("bin");
    for (const std::string stem : stems) {
        EXPECT_TRUE(same_bytes(read_bytes(folder / (stem + ".bin")), classic[stem].bytes)) << stem;
        const std::filesystem::path inc = folder / (stem + ".inc");
        EXPECT_EQ(equ_lines(read_bytes(inc)), classic[stem].labels) << stem;
        const Assembled offsets = pasmo_assembled(inc);
        EXPECT_EQ(offsets.bytes, "") << stem;
        EXPECT_EQ(offsets.labels, classic[stem].labels) << stem;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, Toolchains,
    ::testing::Values(Setting{"plain", {}}, Setting{"attributes_wide_counts", {"--attributes", "--wide-counts"}},
                      // Nothing but the source view: the straight set writes no view at all.
                      Setting{"straight_set_empty", {"--faces", ""}}),
    [](const ::testing::TestParamInfo<Setting>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvel
