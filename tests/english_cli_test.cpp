// korvel-cli in English: --lang en or KORVEL_LANG=en turns its messages, warnings, help and
// progress line into English, and nothing it writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "cli/commands.h"
#include "cli/terminal_progress.h"
#include "tests/cli_runner.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::full_path;
using fixture::korvel_cli;
using fixture::Outcome;
using fixture::WorkFolder;

// UTF-8 of the Cyrillic letters (U+0400 to U+04FF) starts with one of the bytes D0 to D3.
bool has_cyrillic(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte >= 0xD0 && byte <= 0xD3;
    });
}

TEST(EnglishCommandLine, LangOrKorvelLangChoosesTheLanguageOfMessagesAndWarnings)
{
    const struct {
        QStringList options;
        QStringList environment;
        bool english;
    } cases[] = {
        {{}, {}, false},
        {{"--lang", "en"}, {}, true},
        {{}, {"KORVEL_LANG=en"}, true},
        {{"--lang", "en"}, {"KORVEL_LANG=ru"}, true},
        {{"--lang=ru"}, {"KORVEL_LANG=en"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.options + c.environment).join(u' ').toStdString());
        WorkFolder wall;
        fixture::write_bytes(wall / "original.txt", fixture::corners_face);
        const Outcome failed = korvel_cli(c.options + QStringList{"--levels-deep", "x", "straight"}, wall, c.environment);
        EXPECT_EQ(failed.exit_code, 1);
        EXPECT_EQ(failed.err, c.english ? "korvel-cli: Field “Levels deep”: “x” — not an integer.\n"
                                        : "korvel-cli: Поле «Уровней в глубину»: «x» — не целое число.\n");

        WorkFolder empty;
        fixture::write_bytes(empty / "original.txt", "");
        const Outcome warned = korvel_cli(c.options + QStringList{"source"}, empty, c.environment);
        EXPECT_EQ(warned.exit_code, 0);
        const QString point_file = full_path(empty, "original.txt");
        EXPECT_EQ(QString::fromStdString(warned.err),
                  c.english ? QStringLiteral("korvel-cli: warning: The file “%1” holds no point of a face (no record of "
                                             "kind “p”).\n")
                                  .arg(point_file)
                            : QStringLiteral("korvel-cli: предупреждение: В файле «%1» нет ни одной точки грани (записи "
                                             "вида «p»).\n")
                                  .arg(point_file));
    }
}

TEST(EnglishCommandLine, HelpIsEnglishThroughout)
{
    WorkFolder folder;
    const Outcome english = korvel_cli({"--lang", "en", "--help"}, folder);
    EXPECT_EQ(english.exit_code, 0);
    for (const char* line : {"Usage: ", " [options] command...\n",
                             "\n  source         button “Source face”, writes “source.txt”\n",
                             "\n  --levels-deep <NUMBER>     Levels deep (Edit1); default 7.\n",
                             "\n  --lang <LANG>  ", "\nListing styles (--syntax STYLE):\n", "\nExit status:\n"})
        EXPECT_NE(english.out.find(line), std::string::npos) << line;
    EXPECT_FALSE(has_cyrillic(english.out)) << english.out;

    // The Russian help, which the manual page is made from, names the option too.
    const Outcome russian = korvel_cli({"--help"}, folder);
    EXPECT_NE(russian.out.find("\n  --lang <ЯЗЫК>  "), std::string::npos) << russian.out;
    EXPECT_NE(russian.out.find("\n  source         кнопка «Исходная грань», пишет «source.txt»\n"), std::string::npos);
}

// A mistyped --lang is a mistake of the line like any other; a KORVEL_LANG that names no
// language is set for every program run, so it only warns, and --lang overrules it.
TEST(EnglishCommandLine, ALanguageThatIsNotKnown)
{
    WorkFolder wall;
    fixture::write_bytes(wall / "original.txt", fixture::corners_face);
    const Outcome refused = korvel_cli({"--lang", "de", "source"}, wall);
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.err, "korvel-cli: Параметр --lang: «de» — нужно ru или en.\n");
    EXPECT_FALSE(std::filesystem::exists(wall / "source.txt"));

    const Outcome warned = korvel_cli({"source"}, wall, {"KORVEL_LANG=de"});
    EXPECT_EQ(warned.exit_code, 0);
    EXPECT_EQ(warned.err, "korvel-cli: предупреждение: Переменная окружения KORVEL_LANG: «de» — не язык (нужно ru или "
                          "en); тексты остаются русскими.\n");
    EXPECT_TRUE(std::filesystem::exists(wall / "source.txt"));

    const Outcome overruled = korvel_cli({"--lang", "en", "source"}, wall, {"KORVEL_LANG=de"});
    EXPECT_EQ(overruled.exit_code, 0);
    EXPECT_EQ(overruled.err, "");
}

// Every kind of file korvel-cli writes, in either language: the point file, the listings with
// their Russian closing line, the C style's comments, the pictures of render and the preview, and
// a Spectrum tape.
TEST(EnglishCommandLine, FilesAreThoseOfTheRussianRun)
{
    const auto run = [](const QStringList& language) {
        WorkFolder wall;
        fixture::write_wall_picture(wall / "wall.bmp");
        const Outcome sets = korvel_cli(language + QStringList{"--attributes", "import", "wall.bmp", "straight", "diagonal",
                                                               "render", "sprites90.txt", "--views", "views", "--sheet",
                                                               "sheet.png", "spectrum", "sprites45.txt", "walls.tap",
                                                               "--preview", "preview.png"},
                                        wall);
        EXPECT_EQ(sets.exit_code, 0) << sets.err;
        const Outcome c_style = korvel_cli(language + QStringList{"--syntax", "c", "straight"}, wall);
        EXPECT_EQ(c_style.exit_code, 0) << c_style.err;
        return fixture::snapshot(wall.path());
    };
    const std::map<std::string, std::string> russian = run({});
    const std::map<std::string, std::string> english = run({"--lang", "en"});

    for (const char* name : {"original.txt", "source.txt", "sprites90.txt", "sprites45.txt", "sprites90.c", "sprites90.h",
                             "views", "sheet.png", "walls.tap", "preview.png"})
        EXPECT_TRUE(english.count(name)) << name;
    EXPECT_NE(english.at("sprites90.txt").rfind("\r\n; \xE2\xF1\xE5\xE3\xEE: "), std::string::npos)
        << "the closing line of the listing is in Russian, Windows-1251";
    EXPECT_TRUE(has_cyrillic(english.at("sprites90.h"))) << "the C header's comment is in Russian";
    ASSERT_EQ(english.size(), russian.size());
    for (const auto& [name, bytes] : russian)
        EXPECT_TRUE(english.count(name) && english.at(name) == bytes) << name << " differs";
}

// The progress line draws the caption of the command's button and "view N of M". With 77 views,
// five of them make 5 * 30 / 77 = 1 of the bar's thirty marks.
TEST(EnglishCommandLine, ProgressLineIsEnglish)
{
    fixture::EnglishTexts english;
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* terminal = open_memstream(&text, &size);
    {
        TerminalProgress progress(terminal);
        progress.set_caption(plan_commands({"straight"}, {}).at(0).caption);
        progress.set_maximum(77);
        progress.show();
        progress.set_position(5);
        progress.close();
    }
    std::fclose(terminal);
    const std::string drawn(text, size);
    std::free(text);
    EXPECT_EQ(drawn, "\rPerspective 90 degrees: [" + std::string(30, '.') + "] view 0 of 77"
                     "\rPerspective 90 degrees: [#" + std::string(29, '.') + "] view 5 of 77\n");
}

}  // namespace
}  // namespace korvel
