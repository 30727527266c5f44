#pragma once

#include <QCommandLineParser>
#include <QStringList>

#include <filesystem>
#include <cstdint>
#include <optional>
#include <vector>

#include "cli/render_command.h"
#include "cli/scene_request.h"
#include "common/controls.h"
#include "common/language.h"
#include "listing/listing_style.h"

namespace korvel {

// The command line of korvel-cli: an option for every control of the window, the working folder,
// the preview file and the words that name the commands. Options hold for every command of the
// line, wherever they stand in it.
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

    bool wants_help() const { return parser_.isSet(help_); }
    bool wants_version() const { return parser_.isSet(version_); }
    QString help_text() const;

    // Sets the controls as a user would fill in the window: an edit option's value goes into its
    // field as text, to be converted when a command reads it. A --faces or --thresholds value
    // that names no setting is a Failure naming the option.
    void apply_to(ControlValues& controls) const;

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
    QString preview_file() const { return parser_.value(preview_); }
    bool quiet() const { return parser_.isSet(quiet_); }
    bool watches() const { return parser_.isSet(watch_); }
    // --solid: each point of a face stands for the piece of the face its picture pixel covers.
    bool solid() const { return parser_.isSet(solid_); }
    // --views, --sheet and --mirror; a --mirror value other than x, y or xy is a Failure.
    RenderRequest render_request() const;
    // --map, --diagonal-set, --at, --facing, --edges and --frame; a value of --at, --facing or
    // --edges of another form is a Failure naming the option.
    SceneRequest scene_request() const;

private:
    QCommandLineParser parser_;
    QCommandLineOption faces_;
    QCommandLineOption thresholds_;
    QCommandLineOption syntax_;
    QCommandLineOption wide_counts_;
    QCommandLineOption level_attributes_;
    QCommandLineOption directory_;
    QCommandLineOption preview_;
    QCommandLineOption quiet_;
    QCommandLineOption watch_;
    QCommandLineOption solid_;
    QCommandLineOption views_;
    QCommandLineOption sheet_;
    QCommandLineOption mirror_;
    QCommandLineOption map_;
    QCommandLineOption diagonal_set_;
    QCommandLineOption at_;
    QCommandLineOption facing_;
    QCommandLineOption edges_;
    QCommandLineOption frame_;
    QCommandLineOption lang_;
    QCommandLineOption help_;
    QCommandLineOption version_;
};

}  // namespace korvel
