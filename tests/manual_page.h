#pragma once

#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

namespace korvel::fixture {

// One line of a ```sh block: a command the reader types, as the test runs it. Such a block holds
// only korvel-cli commands, each on one line and optionally led by NAME=value words, and
// `mkdir -p FOLDER…`; a word starting with # begins a comment. A command whose comment starts
// with "refused" must exit with status 1, every other with 0.
struct ShownCommand {
    int line = 0;             // in the page, from 1
    QStringList environment;  // NAME=value
    std::string program;      // "korvel-cli" or "mkdir"
    QStringList arguments;
    bool refused = false;
};

// A page of the manual (or the README) as the test reads it.
struct ManualPage {
    std::vector<ShownCommand> commands;  // the ```sh blocks' lines, in order
    // Lines the page quotes as korvel-cli's words: the lines of ```text blocks and the inline code
    // spans that start with "korvel-cli: ". "…" in a quote stands for any text.
    std::vector<std::string> quotes;
    std::vector<std::string> pictures;  // the targets of ![…](…), as written
    std::vector<std::string> links;     // the targets of every […](…) but those of other sites
    std::vector<std::string> anchors;   // the anchors of the page's headings, as GitHub makes them
    // What the page does against the convention: a korvel-cli command in a block the test does not
    // run, a line of a ```sh block that is no command it can run, a block left open.
    std::vector<std::string> faults;
};

ManualPage read_manual_page(const std::string& text);

// Whether a printed line is what the quote says, "…" standing for any text.
bool quote_matches(const std::string& quote, const std::string& line);

}  // namespace korvel::fixture
