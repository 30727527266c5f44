#include "application.h"

#include <QGuiApplication>

namespace korvel {

void prepare_application()
{
    QGuiApplication::setApplicationDisplayName(QString::fromLatin1(application_title));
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
