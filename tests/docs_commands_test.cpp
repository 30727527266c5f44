// The README and the manual's pages as a reader follows them. Each page's ```sh blocks run in
// order in a fresh folder that holds brick.bmp and maze.txt, copies of docs/brick.bmp and
// docs/maze.txt, as the pages say; a picture the page shows that one of its commands writes must
// be the committed one, pixel for pixel; every line the page quotes as korvel-cli's must be one its
// commands printed; and every link must lead to a file of the manual and a heading there.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

#include "tests/cli_runner.h"
#include "tests/manual_page.h"
#include "tests/support.h"

namespace korvel {
namespace {

using fixture::korvel_cli;
using fixture::ManualPage;
using fixture::Outcome;
using fixture::quote_matches;
using fixture::read_bytes;
using fixture::read_manual_page;
using fixture::ShownCommand;
using fixture::WorkFolder;

const std::filesystem::path source_dir = KORVEL_SOURCE_DIR;

// The README and every page of docs/, by their paths in the tree.
std::vector<std::string> manual_files()
{
    std::vector<std::string> files = {"README.md"};
    for (const auto& entry : std::filesystem::directory_iterator(source_dir / "docs"))
        if (entry.path().extension() == ".md")
            files.push_back("docs/" + entry.path().filename().string());
    std::sort(files.begin() + 1, files.end());
    return files;
}

QImage picture(const std::filesystem::path& path)
{
    return QImage(QString::fromStdString(path.string()), "PNG").convertToFormat(QImage::Format_RGB32);
}

std::vector<std::filesystem::path> files_named(const std::filesystem::path& folder, const std::string& name)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().filename() == name)
            found.push_back(entry.path());
    return found;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

std::string shown(const ShownCommand& command)
{
    return "line " + std::to_string(command.line) + ": " + command.program + ' '
        + command.arguments.join(u' ').toStdString();
}

// A line with --watch waits for changes: its first run must finish well and Ctrl-C's signal end it
// with status 0.
Outcome watched(const ShownCommand& command, const WorkFolder& folder)
{
    EXPECT_TRUE(command.environment.isEmpty()) << shown(command);
    fixture::RunningCli running(command.arguments, folder);
    const bool english = command.arguments.contains("en");
    EXPECT_TRUE(running.wait_for_lines(english ? ", waiting for changes" : ", жду изменений", 1)) << shown(command);
    EXPECT_EQ(running.lines_with(english ? " done in " : " выполнено за "), 1) << shown(command);
    return running.terminate();
}

// What the page's commands printed, line by line, after running them in order in the folder.
std::vector<std::string> run_commands(const ManualPage& page, const WorkFolder& folder)
{
    std::vector<std::string> printed;
    for (const ShownCommand& command : page.commands) {
        if (command.program == "mkdir") {
            for (const QString& name : command.arguments)
                std::filesystem::create_directories(folder / name.toStdString());
            continue;
        }
        const Outcome outcome = command.arguments.contains("--watch")
            ? watched(command, folder)
            : korvel_cli(command.arguments, folder, command.environment);
        EXPECT_EQ(outcome.exit_code, command.refused ? 1 : 0) << shown(command) << '\n' << outcome.err;
        for (const std::string* stream : {&outcome.out, &outcome.err})
            for (const std::string& line : lines_of(*stream))
                printed.push_back(line);
    }
    return printed;
}

class ManualPageTest : public testing::TestWithParam<std::string> {};

TEST_P(ManualPageTest, CommandsRunAsShownAndMakeThePicturesAndWordsItShows)
{
    const std::string name = GetParam();
    const std::filesystem::path file = source_dir / name;
    const ManualPage page = read_manual_page(read_bytes(file));
    for (const std::string& fault : page.faults)
        ADD_FAILURE() << name << ", " << fault;

    WorkFolder folder;
    for (const char* input : {"brick.bmp", "maze.txt"})
        std::filesystem::copy_file(source_dir / "docs" / input, folder / input);
    const std::vector<std::string> printed = run_commands(page, folder);

    for (const std::string& quote : page.quotes)
        EXPECT_TRUE(std::ranges::any_of(printed, [&](const std::string& line) { return quote_matches(quote, line); }))
            << name << " quotes a line none of its commands printed:\n" << quote;

    // A picture is the command's when a command names it; it may lie in any folder a -C chose.
    for (const std::string& shown_picture : page.pictures) {
        const std::string picture_name = std::filesystem::path(shown_picture).filename().string();
        const bool made = std::ranges::any_of(page.commands, [&](const ShownCommand& command) {
            return std::ranges::any_of(command.arguments, [&](const QString& word) {
                return word.toStdString() == picture_name || word.toStdString().ends_with("/" + picture_name);
            });
        });
        if (!made)
            continue;
        const QImage committed = picture(file.parent_path() / shown_picture);
        ASSERT_FALSE(committed.isNull()) << shown_picture;
        const auto written = files_named(folder.path(), picture_name);
        EXPECT_FALSE(written.empty()) << name << ": no command wrote " << picture_name;
        for (const auto& path : written)
            EXPECT_EQ(picture(path), committed)
                << name << ": run the page's commands again to bring " << shown_picture << " up to date";
    }
}

// Every link leads to the README or a file of docs/, which the package installs as they lie in the
// tree, and an anchor to a heading of the page it names.
TEST_P(ManualPageTest, LinksLeadToTheManualAndItsHeadings)
{
    const std::string name = GetParam();
    const std::filesystem::path file = source_dir / name;
    const ManualPage page = read_manual_page(read_bytes(file));
    const auto root = std::filesystem::weakly_canonical(source_dir);
    for (const std::string& link : page.links) {
        const std::size_t hash = link.find('#');
        const std::string target = link.substr(0, hash);
        const auto path = target.empty() ? file : std::filesystem::weakly_canonical(file.parent_path() / target);
        ASSERT_TRUE(std::filesystem::is_regular_file(path)) << name << " links to " << link << ", which is not there";
        EXPECT_TRUE(path == root / "README.md" || path.parent_path() == root / "docs")
            << name << " links to " << link << ", which the package does not install";
        if (hash == std::string::npos)
            continue;
        const ManualPage linked = read_manual_page(read_bytes(path));
        EXPECT_NE(std::ranges::find(linked.anchors, link.substr(hash + 1)), linked.anchors.end())
            << name << " links to " << link << ", a heading that is not there";
    }
}

INSTANTIATE_TEST_SUITE_P(Manual, ManualPageTest, testing::ValuesIn(manual_files()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param.substr(0, info.param.size() - 3);
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(uchar(c)); }, '_');
                             return name;
                         });

// The pictures whose commands the manual must show, and the warning it quotes word for word: what
// the manual promises about them stays checked when a page is rewritten.
TEST(Manual, ShowsTheCommandsOfItsPicturesAndQuotesRendersWarning)
{
    std::set<std::string> made_pictures;
    bool warning_quoted = false;
    for (const std::string& name : manual_files()) {
        const ManualPage page = read_manual_page(read_bytes(source_dir / name));
        for (const ShownCommand& command : page.commands)
            for (const QString& word : command.arguments)
                for (const std::string& shown_picture : page.pictures)
                    if (std::filesystem::path(word.toStdString()).filename() == std::filesystem::path(shown_picture).filename())
                        made_pictures.insert(std::filesystem::path(shown_picture).filename().string());
        for (const std::string& quote : page.quotes)
            warning_quoted = warning_quoted
                || quote == "korvel-cli: предупреждение: Вид «S902F0»: записей 344, а однобайтный счётчик вмещает "
                            "не больше 255 — игра прочтёт 88 и нарисует только первые 88. Чтобы игра рисовала вид "
                            "целиком, запишите листинг с --wide-counts.";
    }
    for (const char* expected : {"brick-straight.png", "brick-fade.png", "maze-frame-replace.png", "maze-frame-or.png",
                                 "maze-frame-entries.png"})
        EXPECT_TRUE(made_pictures.contains(expected)) << "no page shows the command that makes " << expected;
    EXPECT_TRUE(warning_quoted) << "no page quotes render's warning about S902F0 of the brick face";
}

// The convention itself, on a page that breaks it in each way the reader would not notice.
TEST(ManualPageReading, TellsCommandsQuotesAndFaults)
{
    const ManualPage page = read_manual_page(
        "# Walls and `draw_view`\n"
        "See [the frames](maze.md#frames), ![a sheet](sheet.png) and <https://example.org>.\n"
        "It prints `korvel-cli: предупреждение: …`, not `korvel-cli --help` nor `korvel-cli: `;\n"
        "`` ```sh `` and `[a link](in.md)` are code.\n"
        "```sh\n"
        "mkdir -p wall\n"
        "KORVEL_LANG=en korvel-cli -C wall import ../brick.bmp   # sprites90.txt\n"
        "korvel-cli maze s.txt w.tap --map maze.txt              # refused: too big\n"
        "korvel-cli render s.txt | less\n"
        "ls wall\n"
        "```\n"
        "  ```\n"
        "  build/cli/korvel-cli straight\n"
        "  ```\n"
        "```text\n"
        "korvel-cli: Лабиринт …\n"
        "```\n"
        "## Walls and `draw_view`\n"
        "```asm\n");
    ASSERT_EQ(page.commands.size(), 3u);
    EXPECT_EQ(page.commands[0].program, "mkdir");
    EXPECT_EQ(page.commands[0].arguments, QStringList{"wall"});
    EXPECT_EQ(page.commands[1].line, 7);
    EXPECT_EQ(page.commands[1].environment, QStringList{"KORVEL_LANG=en"});
    EXPECT_EQ(page.commands[1].arguments, (QStringList{"-C", "wall", "import", "../brick.bmp"}));
    EXPECT_FALSE(page.commands[1].refused);
    EXPECT_TRUE(page.commands[2].refused);
    EXPECT_EQ(page.quotes, (std::vector<std::string>{"korvel-cli: предупреждение: …", "korvel-cli: Лабиринт …"}));
    EXPECT_EQ(page.pictures, std::vector<std::string>{"sheet.png"});
    EXPECT_EQ(page.links, (std::vector<std::string>{"maze.md#frames", "sheet.png"}));
    EXPECT_EQ(page.anchors, (std::vector<std::string>{"walls-and-draw_view", "walls-and-draw_view-1"}));
    ASSERT_EQ(page.faults.size(), 4u);
    EXPECT_EQ(page.faults[0].rfind("line 9: shell syntax", 0), 0u) << page.faults[0];
    EXPECT_EQ(page.faults[1].rfind("line 10: a ```sh block holds", 0), 0u) << page.faults[1];
    EXPECT_EQ(page.faults[2].rfind("line 13: a korvel-cli command outside", 0), 0u) << page.faults[2];
    EXPECT_EQ(page.faults[3].rfind("line 19: a block that is never closed", 0), 0u) << page.faults[3];
}

TEST(ManualPageReading, EllipsisStandsForAnyText)
{
    const struct {
        const char* quote;
        const char* line;
        bool matches;
    } cases[] = {
        {"korvel-cli: a b", "korvel-cli: a b", true},
        {"korvel-cli: a b", "korvel-cli: a bc", false},
        {"korvel-cli: «…/s.txt» не помещается: …", "korvel-cli: «/tmp/x/s.txt» не помещается: 1, 2", true},
        {"korvel-cli: «…/s.txt» не помещается: …", "korvel-cli: «/tmp/x/t.txt» не помещается: 1", false},
        {"korvel-cli: … выполнено за … мс, жду изменений", "korvel-cli: 14:02:11 выполнено за 420 мс, жду изменений", true},
        {"korvel-cli: … выполнено за … мс, жду изменений", "korvel-cli: 14:02:11 ошибка, жду изменений", false},
        {"korvel-cli: ab…ba", "korvel-cli: aba", false},  // the two ends may not share a character
    };
    for (const auto& c : cases)
        EXPECT_EQ(quote_matches(c.quote, c.line), c.matches) << c.quote << " / " << c.line;
}

}  // namespace
}  // namespace korvel
