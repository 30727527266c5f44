// What korvel-cli makes of its two tables beyond the help: the refusal of an option given without
// its commands, and the agreement of each option's help with the commands its row names.

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <string>

#include "cli/command_line.h"
#include "cli/command_table.h"
#include "cli/option_table.h"
#include "common/failure.h"

namespace korvel {
namespace {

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
         "Параметр --mirror относится к командам «render ФАЙЛ», «scene ЛИСТИНГ» и «maze ЛИСТИНГ ФАЙЛ», а их в строке "
         "нет."},
        {{"--mirror", "y"}, {Command::maze}, std::nullopt},
        {{"--facing", "n", "--diagonal-set", "d.txt"}, {Command::render},
         "Параметр --diagonal-set относится к командам «scene ЛИСТИНГ» и «maze ЛИСТИНГ ФАЙЛ», а их в строке нет."},
        {{"--frame", "f.png", "--edges", "or"}, {Command::import},
         "Параметр --edges относится к командам «scene ЛИСТИНГ» и «maze ЛИСТИНГ ФАЙЛ», а их в строке нет."},
        {{"--frame", "f.png", "--at", "1,1"}, {Command::maze},
         "Параметр --frame относится к команде «scene ЛИСТИНГ», а её в строке нет."},
        {{"--frame", "f.png", "--map", "m.txt"}, {Command::scene}, std::nullopt},
        {{"--quiet", "--faces", "top", "--syntax", "c"}, {}, std::nullopt},
    };
    for (const auto& c : cases) {
        CommandLine line;
        line.parse(QStringList{"korvel-cli"} + c.options);
        std::optional<std::string> message;
        try {
            line.check_options_have_commands(c.on_line);
        } catch (const Failure& failure) {
            message = failure.what();
        }
        EXPECT_EQ(message, c.message) << c.options.join(u' ').toStdString();
    }
}

// The help of an option that goes with some commands starts with their words, "scene, maze: ",
// which the row's commands must match.
TEST(OptionTable, TheHelpNamesTheCommandsTheRowGoesWith)
{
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
