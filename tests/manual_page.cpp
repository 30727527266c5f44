/*
 * Reads a Markdown page line by line into a ManualPage for the tests. read_manual_page tracks
 * whether it is inside a fenced block and sends block lines, with the fence's indent stripped, to
 * read_block_line; other lines go to read_prose_line. In ```sh blocks, read_command turns each
 * line into a ShownCommand or a fault. Lines of ```text blocks and prose code spans that start
 * with the quote prefix become quotes. Prose headings give GitHub-style anchors, with repeats
 * counted per page in anchor_uses, and prose links give link and picture targets. quote_matches
 * later compares such quotes with printed lines.
 */
#include "tests/manual_page.h"

#include <QRegularExpression>
#include <QString>

#include <map>
#include <sstream>

namespace korvel::fixture {

namespace {

// The ellipsis character that quote_matches reads as "any text", spelled as its UTF-8 bytes.
const std::string ellipsis = "\xE2\x80\xA6";
// Prefix that marks a line as quoted program output, both in ```text blocks and in code spans.
const std::string quote_start = "korvel-cli: ";

std::string trimmed(const std::string& text)
{
    // Only spaces and tabs count as blanks, and an all-blank line gives an empty string.
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    // For example, "  a b \t" has first = 2 and last = 4, which gives "a b".
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> words_of(const std::string& line)
{
    std::vector<std::string> words;
    std::istringstream in(line);
    // Splits on runs of whitespace, so repeated blanks produce no empty words.
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

bool is_assignment(const std::string& word)
{
    // Matches a word that begins NAME= with an identifier-style name; the value after = is not
    // checked.
    static const QRegularExpression assignment(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*="));
    return assignment.match(QString::fromStdString(word)).hasMatch();
}

// The program a line of a block starts, past any NAME=value words: a korvel-cli of the build or
// of the package alike.
bool runs_korvel_cli(const std::string& line)
{
    for (const std::string& word : words_of(line)) {
        if (is_assignment(word))
            continue;
        // Decides on the first word that is not an assignment, and accepts a path ending in
        // /korvel-cli as well as the bare name.
        return word == "korvel-cli" || word.ends_with("/korvel-cli");
    }
    return false;
}

std::string at_line(int number) { return "line " + std::to_string(number) + ": "; }

void read_command(ManualPage& page, const std::string& line, int number)
{
    const std::string text = trimmed(line);
    // Blank lines and whole-line comments give neither a command nor a fault.
    if (text.empty() || text.starts_with('#'))
        return;
    std::vector<std::string> words;
    std::string comment;
    // Once a word starting with # is met, it and every later word go to comment and never reach
    // the command.
    for (const std::string& word : words_of(text)) {
        if (!comment.empty() || word.starts_with('#'))
            comment += (comment.empty() ? "" : " ") + word;
        else
            words.push_back(word);
    }
    // The test passes the words to the program as they stand; a line that needs a shell to mean
    // what it says would run otherwise than the reader's.
    if (text.find_first_of("'\"$`\\|&;<>*?{}()~!") < text.find(" #")) {
        page.faults.push_back(at_line(number) + "shell syntax in a ```sh block: " + text);
        return;
    }
    ShownCommand command;
    command.line = number;
    // Only a comment that begins exactly "# refused" marks the command as one expected to fail.
    command.refused = comment.starts_with("# refused");
    std::size_t word = 0;
    // Leading NAME=value words go to environment, and the first other word becomes the program.
    for (; word < words.size() && is_assignment(words[word]); ++word)
        command.environment << QString::fromStdString(words[word]);
    if (word < words.size())
        command.program = words[word++];
    // mkdir is accepted only as "mkdir -p" with at least one folder after it, no environment and
    // no refused mark. The -p itself is skipped, so arguments hold just the folders.
    if (command.program == "mkdir" && word < words.size() && words[word] == "-p" && word + 1 < words.size()
        && command.environment.isEmpty() && !command.refused) {
        ++word;
    } else if (command.program != "korvel-cli") {
        page.faults.push_back(at_line(number) + "a ```sh block holds korvel-cli commands and mkdir -p only: " + text);
        return;
    }
    for (; word < words.size(); ++word)
        command.arguments << QString::fromStdString(words[word]);
    page.commands.push_back(command);
}

void read_block_line(ManualPage& page, const std::string& fence, const std::string& line, int number)
{
    // In any block but sh, a line that is not a text-block quote and starts korvel-cli is reported
    // as a fault, since only sh lines are run.
    if (fence == "sh")
        read_command(page, line, number);
    else if (fence == "text" && line.starts_with(quote_start))
        page.quotes.push_back(line);
    else if (runs_korvel_cli(line))
        page.faults.push_back(at_line(number) + "a korvel-cli command outside a ```sh block is never run: " + line);
}

// The anchor GitHub gives a heading: lower case, every character but letters, digits, blanks,
// hyphens and underscores left out, blanks made hyphens, and -1, -2 … after a repeated one.
std::string anchor_of(const std::string& heading, std::map<std::string, int>& uses)
{
    QString anchor;
    // Works on QChar, so letters outside ASCII are kept. For example, "Build & Run" gives
    // "build--run": & is dropped and each blank becomes a hyphen.
    for (const QChar c : QString::fromStdString(heading).toLower()) {
        if (c.isLetterOrNumber() || c == u'_' || c == u'-')
            anchor += c;
        else if (c == u' ')
            anchor += u'-';
    }
    std::string result = anchor.toStdString();
    // uses counts earlier headings with the same base anchor, so a second "Usage" heading gives
    // "usage-1".
    const int used = uses[result]++;
    return used == 0 ? result : result + "-" + std::to_string(used);
}

// The length of the run of backticks at `at`.
std::size_t backticks(const std::string& line, std::size_t at)
{
    const std::size_t end = line.find_first_not_of('`', at);
    // A run reaching the end of the line stops at line.size(); for example, "a``" at 1 gives 2.
    return (end == std::string::npos ? line.size() : end) - at;
}

// The code spans of a line of prose, and the line with them left out. A span opens with a run of
// backticks and closes with the next run of as many; a blank on both sides inside is no part of it.
std::pair<std::vector<std::string>, std::string> code_spans(const std::string& line)
{
    std::vector<std::string> spans;
    std::string outside;
    for (std::size_t at = 0; at < line.size();) {
        if (line[at] != '`') {
            outside += line[at++];
            continue;
        }
        const std::size_t run = backticks(line, at);
        // Looks for the next run of exactly as many backticks and skips longer or shorter runs
        // whole. For example, "``a`b``" gives one span, "a`b".
        std::size_t close = line.find('`', at + run);
        while (close != std::string::npos && backticks(line, close) != run)
            close = line.find('`', close + backticks(line, close));
        // An opening run with no matching close stays in the prose as literal backticks, and
        // scanning goes on after it.
        if (close == std::string::npos) {
            outside += line.substr(at, run);
            at += run;
            continue;
        }
        std::string span = line.substr(at + run, close - at - run);
        // One blank is removed from each end only when both ends have one and the span is longer
        // than two characters.
        if (span.size() > 2 && span.front() == ' ' && span.back() == ' ')
            span = span.substr(1, span.size() - 2);
        spans.push_back(span);
        // The span is replaced by a blank in outside, so link syntax inside code is never read as
        // a link.
        outside += ' ';
        at = close + run;
    }
    return {spans, outside};
}

void read_prose_line(ManualPage& page, const std::string& line, std::map<std::string, int>& anchor_uses)
{
    // Only # headings count: one to six # followed by at least one space. Trailing blanks are left
    // out of the captured text.
    static const QRegularExpression heading(QStringLiteral("^#{1,6} +(.*?) *$"));
    // Group 1 is the ! that marks a picture and group 2 the target. The target may hold neither )
    // nor whitespace, so a link with a title or a blank in its target is not matched.
    static const QRegularExpression link(QStringLiteral("(!?)\\[[^\\]]*\\]\\(([^)\\s]+)\\)"));
    const QString text = QString::fromStdString(line);
    if (const auto match = heading.match(text); match.hasMatch())
        page.anchors.push_back(anchor_of(match.captured(1).toStdString(), anchor_uses));
    const auto [spans, outside] = code_spans(line);
    for (auto it = link.globalMatch(QString::fromStdString(outside)); it.hasNext();) {
        const auto match = it.next();
        const std::string target = match.captured(2).toStdString();
        // Targets on other sites are skipped; every other target is kept, including #anchors and
        // relative paths.
        if (target.starts_with("http://") || target.starts_with("https://") || target.starts_with("mailto:"))
            continue;
        page.links.push_back(target);
        if (!match.captured(1).isEmpty())
            page.pictures.push_back(target);
    }
    // A span of the prefix alone names the form, not a line.
    for (const std::string& span : spans)
        if (span.starts_with(quote_start) && span.size() > quote_start.size())
            page.quotes.push_back(span);
}

}  // namespace

ManualPage read_manual_page(const std::string& text)
{
    ManualPage page;
    std::map<std::string, int> anchor_uses;
    std::istringstream in(text);
    bool in_block = false;
    std::string fence;
    std::size_t indent = 0;
    // opened keeps the line where the current block began, for the fault about an unclosed block.
    int opened = 0;
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.ends_with('\r'))
            line.pop_back();
        const std::size_t first = line.find_first_not_of(' ');
        // A fence is three backticks after leading spaces only, not tabs. Inside a block, any
        // fence line closes the block whatever follows the backticks.
        const bool fence_line = first != std::string::npos && line.compare(first, 3, "```") == 0;
        if (in_block) {
            if (fence_line)
                in_block = false;
            else
                read_block_line(page, fence, line.substr(std::min({indent, first, line.size()})), number);
        } else if (fence_line) {
            in_block = true;
            // The info string after the backticks, such as sh or text, decides how the block's
            // lines are read.
            fence = trimmed(line.substr(first + 3));
            indent = first;
            opened = number;
        } else {
            read_prose_line(page, line, anchor_uses);
        }
    }
    // A block still open at the end of the page gives one fault, at the line that opened it.
    if (in_block)
        page.faults.push_back(at_line(opened) + "a block that is never closed");
    return page;
}

bool quote_matches(const std::string& quote, const std::string& line)
{
    std::vector<std::string> parts;
    // Splits the quote at each ellipsis. A quote without one stays a single part and must equal
    // the line exactly.
    for (std::size_t start = 0;;) {
        const std::size_t end = quote.find(ellipsis, start);
        parts.push_back(quote.substr(start, end - start));
        if (end == std::string::npos)
            break;
        start = end + ellipsis.size();
    }
    if (parts.size() == 1)
        return quote == line;
    // The first part must start the line, the middle parts must follow in order, and the last part
    // must end the line. For example, "a…b…c" against "axbyc" finds a at 0, then b at 2 so at = 3,
    // and then c ends the line.
    if (!line.starts_with(parts.front()))
        return false;
    std::size_t at = parts.front().size();
    for (std::size_t part = 1; part + 1 < parts.size(); ++part) {
        at = line.find(parts[part], at);
        if (at == std::string::npos)
            return false;
        at += parts[part].size();
    }
    // The length check keeps the last part from reusing matched characters, so "ab…b" does not
    // match "ab": 2 < 2 + 1.
    return line.size() >= at + parts.back().size() && line.ends_with(parts.back());
}

}  // namespace korvel::fixture
