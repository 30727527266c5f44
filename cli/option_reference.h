#pragma once

#include <QString>

namespace korvel {

// The manual's reference of korvel-cli's options, docs/command-line-options.md, as Markdown made
// from the option table, in the language of the texts installed: a table of every option with its
// value, default, commands, window control and help.
QString option_reference_page();

}  // namespace korvel
