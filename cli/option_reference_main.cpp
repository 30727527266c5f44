// Writes the manual's option reference on standard output, in English:
// scripts/update-option-reference.sh puts it into docs/command-line-options.md.

#include <QCoreApplication>

#include <cstdio>

#include "cli/option_reference.h"
#include "common/language.h"

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    korvel::install_language(korvel::Language::english);
    std::fputs(korvel::option_reference_page().toUtf8().constData(), stdout);
    return 0;
}
