#include "application.h"

#include <QGuiApplication>

namespace korvel {

void prepare_application()
{
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(application_title));
}

QFont form_font()
{
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace korvel
