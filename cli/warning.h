#pragma once

#include <QString>

namespace korvel {

// One warning line on standard error, «korvel-cli: предупреждение: …»; the run goes on.
void print_warning(const QString& text);

}  // namespace korvel
