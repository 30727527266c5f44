#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "cli/command_options.h"
#include "cli/command_set.h"
#include "cli/option_table.h"
#include "common/controls.h"
#include "common/language.h"
#include "listing/listing_style.h"

namespace korvel {

// The command line of korvel-cli: the options of the option table, and the words that name the
// commands. Options hold for every command of the line, wherever they stand in it.
class CommandLine {
public:
    // Every text of the help is made here, in the language installed then.
    CommandLine();

    // The language that the arguments ask for with --lang, if they do: read before a CommandLine
    // is made for the line itself, so that its help comes in that language. A value that names no
    // language is a Failure naming the option.
    static std::optional<Language> asked_language(const QStringList& arguments);

    // Reads the arguments, the program's own name first. An unknown option or a missing value is
    // a Failure with Qt's own message.
    void parse(const QStringList& arguments);

    bool wants_help() const { return is_set(Option::help); }
    bool wants_version() const { return is_set(Option::version); }
    QString help_text() const;

    // The controls as a user would fill in the window, from its defaults: an edit option's value
    // goes into its field as text, to be converted when a command reads it. A --faces or
    // --thresholds value that names no setting is a Failure naming the option.
    ControlValues controls() const;

    // The spelling of the listings that --syntax and --wide-counts ask for; a --syntax value that
    // names no style is a Failure naming the option.
    const ListingStyle& listing_style() const;
    CountWidth listing_counts() const;
    // The attribute byte of each depth level that --level-attributes asks for, empty without it;
    // a value that is neither "fade" nor numbers from 0 to 255 is a Failure naming the option.
    std::vector<std::uint8_t> level_attributes() const;

    QStringList command_words() const { return parser_.positionalArguments(); }
    // The folder of -C, which must exist; empty for the current one.
    std::filesystem::path work_dir() const;
    // The file of --preview as given, possibly relative to work_dir(); empty when not asked for.
    QString preview_file() const { return value(Option::preview); }
    bool quiet() const { return is_set(Option::quiet); }
    bool watches() const { return is_set(Option::watch); }
    // --solid: each point of a face stands for the piece of the face its picture pixel covers.
    bool solid() const { return is_set(Option::solid); }
    // The values of the options that go with commands, their files taken in work_dir; a value of
    // --mirror, --wall, --at, --facing or --edges of another form, or a letter that two --wall
    // give, is a Failure naming the option.
    CommandOptions command_options(const std::filesystem::path& work_dir) const;
    // Refuses an option that the line gives without any of the commands it goes with, the first
    // such in the help's order.
    void check_options_have_commands(CommandSet on_line) const;

private:
    const QCommandLineOption& option(Option option) const;
    bool is_set(Option option) const { return parser_.isSet(this->option(option)); }
    QString value(Option option) const { return parser_.value(this->option(option)); }
    // Every value of an option the line may repeat, in the line's order.
    QStringList values(Option option) const { return parser_.values(this->option(option)); }

    QCommandLineParser parser_;
    std::vector<QCommandLineOption> options_;  // one for each row of the option table
};

}  // namespace korvel
