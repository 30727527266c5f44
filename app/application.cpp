/*
 * Gives the running application its name, desktop entry and text language, reporting a bad
 * language setting on standard error, and builds the form font.
 */
#include "app/application.h"

#include <QGuiApplication>

#include <cstdio>

#include "common/language.h"
#include "common/warning.h"

namespace korvel {

void prepare_application()
{
    QGuiApplication::setApplicationName(QString::fromLatin1(application_title));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_file_name));
    const EnvironmentLanguage environment = environment_language();
    install_language(environment.language);
    // Only a chosen value that names no language leaves a warning; it goes out as one UTF-8 line
    // tagged "korvel".
    if (!environment.warning.isEmpty())
        std::fprintf(stderr, "%s\n",
                     warning_line(QStringLiteral("korvel"), environment.warning).toUtf8().constData());
}

QFont form_font()
{
    QFont font;
    // The families are tried in this order; the sans serif style hint picks a fallback when none
    // is installed.
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace korvel
