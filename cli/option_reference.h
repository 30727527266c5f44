#pragma once

#include <QString>

namespace korvel {

// The manual's reference of korvel-cli's options, docs/command-line-options.md: Markdown made from
// the option table, in the language of the texts installed.
QString option_reference_page();

}  // namespace korvel
