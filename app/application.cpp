#include "app/application.h"

#include <QGuiApplication>

#include "common/russian_messages.h"

namespace korvel {

void prepare_application()
{
    QGuiApplication::setApplicationName(QString::fromLatin1(application_title));
    QGuiApplication::setDesktopFileName(QString::fromLatin1(desktop_file_name));
    install_russian_qt_messages();
}

QFont form_font()
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("Arimo")});
    font.setPointSize(8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace korvel
