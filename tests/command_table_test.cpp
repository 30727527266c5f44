// What korvel-cli makes of its two tables beyond the help: the refusal of an option given without
// its commands, and the agreement of each option's help with the commands its row names.

#include <gtest/gtest.h>

#include <QStringList>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/option_table.h"
#include "common/failure.h"

namespace korvel {
namespace {

// check_options_have_commands is given the commands on the line, and it refuses the first option
// in help order whose commands are all absent. With import, both --frame and --edges lack their
// commands, yet --edges is named, so it comes first in help order. With render, --facing passes,
// so --diagonal-set is refused. --views and --sheet share one message. Options that go with no
// command, such as --quiet, are never refused.
TEST(OptionsWithoutTheirCommands, AreRefusedTheFirstInTheHelpsOrder)
{
    const struct {
        QStringList options;
        CommandSet on_line;
        std::optional<std::string> message;
    } cases[] = {
        {{"--views", "v"}, {Command::source},
         "Параметры --views и --sheet относятся к команде «render ФАЙЛ», а её в строке нет."},
        {{"--sheet", "s.png"}, {Command::scene, Command::maze},
         "Параметры --views и --sheet относятся к команде «render ФАЙЛ», а её в строке нет."},
        {{"--sheet", "s.png"}, {Command::render}, std::nullopt},
        {{"--mirror", "y"}, {Command::source, Command::spectrum},
         "Параметр --mirror относится к командам «render ФАЙЛ», «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА», а их в строке "
         "нет."},
        {{"--mirror", "y"}, {Command::maze}, std::nullopt},
        {{"--facing", "n", "--diagonal-set", "d.txt"}, {Command::render},
         "Параметр --diagonal-set относится к командам «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА», а их в строке нет."},
        {{"--frame", "f.png", "--edges", "or"}, {Command::import},
         "Параметр --edges относится к командам «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА», а их в строке нет."},
        {{"--frame", "f.png", "--at", "1,1"}, {Command::maze},
         "Параметр --frame относится к команде «scene ЛИСТИНГ», а её в строке нет."},
        {{"--frame", "f.png", "--map", "m.txt"}, {Command::scene}, std::nullopt},
        {{"--map", "m.txt", "--wall", "D:d.txt"}, {Command::render},
         "Параметр --map относится к командам «scene ЛИСТИНГ», «maze ЛИСТИНГ ФАЙЛ» и «engine ЛИСТИНГ ПАПКА», а их в "
         "строке нет."},
        {{"--map", "m.txt", "--wall", "D:d.txt"}, {Command::engine}, std::nullopt},
        {{"--quiet", "--faces", "top", "--syntax", "c"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        CommandLine line;
        line.parse(QStringList{"korvel-cli"} + c.options);
        std::optional<std::string> message;
        // message stays empty when nothing is thrown, which matches the cases that expect no
        // refusal.
        try {
            line.check_options_have_commands(c.on_line);
        } catch (const Failure& failure) {
            message = failure.what();
        }
        EXPECT_EQ(message, c.message) << c.options.join(u' ').toStdString();
    }
}

TEST(WallOption, GivesEachLetterItsListingsAndRefusesAnythingElse)
{
    // Listing paths are joined to work_dir without normalising, so "../a.txt" becomes
    // "/w/../a.txt".
    const std::filesystem::path work_dir = "/w";
    const QString malformed = QStringLiteral("нужно БУКВА:ПРЯМОЙ[:ДИАГОНАЛЬНЫЙ]: буква стен грани в карте, её прямой "
                                             "листинг и, если нужен, диагональный.");
    // A value is LETTER:STRAIGHT or LETTER:STRAIGHT:DIAGONAL. The letter must be a single capital
    // A to Z, and a Cyrillic Д is refused. An empty part, or more than three parts, gives the
    // "нужно" text. A letter given twice is refused at its later value.
    const struct {
        QStringList values;
        std::vector<WallRequest> walls;
        std::optional<QString> message;
    } cases[] = {
        {{}, {}, std::nullopt},
        {{"D:door.txt"}, {{'D', "/w/door.txt", ""}}, std::nullopt},
        {{"Z:z90.txt:z45.txt", "A:../a.txt"},
         {{'Z', "/w/z90.txt", "/w/z45.txt"}, {'A', "/w/../a.txt", ""}},
         std::nullopt},
        {{"D"}, {}, "Параметр --wall: «D» — " + malformed},
        {{"D:"}, {}, "Параметр --wall: «D:» — " + malformed},
        {{":door.txt"}, {}, "Параметр --wall: «:door.txt» — " + malformed},
        {{"D:a.txt::"}, {}, "Параметр --wall: «D:a.txt::» — " + malformed},
        {{"D:a.txt:b.txt:c.txt"}, {}, "Параметр --wall: «D:a.txt:b.txt:c.txt» — " + malformed},
        {{"d:door.txt"}, {}, "Параметр --wall: «d:door.txt» — «d» не заглавная латинская буква от A до Z."},
        {{"DO:door.txt"}, {}, "Параметр --wall: «DO:door.txt» — «DO» не заглавная латинская буква от A до Z."},
        {{"Д:door.txt"}, {}, "Параметр --wall: «Д:door.txt» — «Д» не заглавная латинская буква от A до Z."},
        {{"#:door.txt"}, {}, "Параметр --wall: «#:door.txt» — «#» не заглавная латинская буква от A до Z."},
        {{"D:a.txt", "E:e.txt", "D:b.txt"}, {}, "Параметр --wall: «D:b.txt» — грань «D» уже задана другим --wall."},
    };
    for (const auto& c : cases) {
        QStringList arguments = {"korvel-cli"};
        // Each value becomes its own "--wall" option, in case order.
        for (const QString& value : c.values)
            arguments << "--wall" << value;
        CommandLine line;
        line.parse(arguments);
        try {
            // command_options throws Failure for a bad value. A case with an expected message must
            // never reach the checks that follow.
            const CommandOptions options = line.command_options(work_dir);
            EXPECT_FALSE(c.message) << "accepted: " << c.values.join(u' ').toStdString();
            EXPECT_EQ(options.walls, c.walls) << c.values.join(u' ').toStdString();
        } catch (const Failure& failure) {
            // what() holds UTF-8 text, so it is decoded before comparing with the expected
            // QString.
            EXPECT_EQ(std::optional(QString::fromUtf8(failure.what())), c.message);
        }
    }
}

// The help of an option that goes with some commands starts with their words, "scene, maze: ",
// which the row's commands must match.
TEST(OptionTable, TheHelpNamesTheCommandsTheRowGoesWith)
{
    // Rows with no commands are skipped. For the others, the command words in the set's member
    // order, joined with ", " and followed by ": ", must begin the help.
    for (const OptionRow& row : option_table()) {
        if (row.commands.empty())
            continue;
        QStringList words;
        for (const Command command : row.commands.members())
            words << QLatin1String(command_row(command).word);
        EXPECT_TRUE(option_help(row).startsWith(words.join(QStringLiteral(", ")) + QStringLiteral(": ")))
            << row.name << ": " << option_help(row).toStdString();
    }
}

}  // namespace
}  // namespace korvel
