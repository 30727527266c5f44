/*
 * Prints warnings to standard error with the program's prefix.
 */
#include "cli/warning.h"

#include <cstdio>

namespace korvel {

void print_warning(const QString& text)
{
    std::fprintf(stderr, "korvel-cli: предупреждение: %s\n", text.toUtf8().constData());
}

}  // namespace korvel
