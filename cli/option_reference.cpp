/*
 * Builds the Markdown page of the option reference: a fixed comment, heading and introduction,
 * then one table row for each option in the option table's order. Each cell comes from the option
 * table's own accessors and is escaped for Markdown. The help, value name and controls come out in
 * the language installed when this runs, so the caller installs one first.
 */
#include "cli/option_reference.h"

#include <QStringList>

#include "cli/command_table.h"
#include "cli/option_table.h"

namespace korvel {

namespace {

// Text for a cell of a Markdown table: a bar would end the cell, and <…> would be taken for HTML.
QString cell(QString text)
{
    // Each bar becomes \| and each angle bracket an entity, so the value "x|y|xy" stays in one
    // cell as `x\|y\|xy`. None of these replacements adds a bar or a bracket, so their order does
    // not matter.
    return text.replace(u'|', QStringLiteral("\\|"))
        .replace(u'<', QStringLiteral("&lt;"))
        .replace(u'>', QStringLiteral("&gt;"));
}

// An empty text, such as the value name of a flag or a missing default, shows as a dash rather
// than as an empty code span.
QString code(const QString& text) { return text.isEmpty() ? QStringLiteral("—") : u'`' + cell(text) + u'`'; }

QString codes(const QStringList& texts)
{
    QStringList cells;
    for (const QString& text : texts)
        cells << code(text);
    // An empty list, such as the controls of an option that stands for none, also shows as a dash.
    return cells.isEmpty() ? QStringLiteral("—") : cells.join(QStringLiteral(", "));
}

QString names(const OptionRow& row)
{
    QStringList names;
    // The short name, when there is one, comes first, so the directory row reads `-C`,
    // `--directory`.
    if (row.short_name)
        names << QStringLiteral("-") + QLatin1String(row.short_name);
    names << QStringLiteral("--") + QLatin1String(row.name);
    return codes(names);
}

QString commands(const OptionRow& row)
{
    // A row with no commands holds for the whole line, so the cell says all instead of listing
    // words.
    if (row.commands.empty())
        return QStringLiteral("all");
    QStringList words;
    for (const Command command : row.commands.members())
        words << QLatin1String(command_row(command).word);
    return codes(words);
}

}  // namespace

QString option_reference_page()
{
    QStringList lines = {
        QStringLiteral("<!-- Generated from korvel-cli's option table (cli/option_table.cpp) by "
                       "scripts/update-option-reference.sh: edit the table, not this page. -->"),
        QStringLiteral("# korvel-cli options"),
        QString(),
        QStringLiteral("Every option of `korvel-cli`, in the order of `korvel-cli --help`. An option holds for every "
                       "command of the line, wherever it stands; one that goes with some commands only is refused on "
                       "a line without any of them. An option that stands for a control of the window sets that "
                       "control as a user would, and starts from its default."),
        QString(),
        QStringLiteral("| Option | Value | Default | Commands | Window control | Help |"),
        QStringLiteral("|---|---|---|---|---|---|"),
    };
    for (const OptionRow& row : option_table()) {
        lines << QStringLiteral("| %1 | %2 | %3 | %4 | %5 | %6 |")
                     .arg(names(row), code(option_value_name(row)), code(option_default(row)), commands(row),
                          codes(option_controls(row)), cell(option_help(row)));
    }
    // Joined with newlines and ended with one, so the written page ends in a newline.
    return lines.join(u'\n') + u'\n';
}

}  // namespace korvel
