/*
 * Chooses the language of the program's texts and installs Qt translators for it. It parses a
 * language word and reads KORVEL_LANG, and each call swaps the translators of the previous call
 * for new ones.
 */
#include "common/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

#include <vector>

#include "common/text.h"

namespace korvel {

namespace {

// Where the build puts the compiled English translation among the program's resources.
const char english_translation[] = ":/translations/korvel_en.qm";

// The translators of the last install_language(), owned by the application object.
std::vector<QPointer<QTranslator>>& installed_translators()
{
    // A function-local static, so the list exists from its first use; its guarded pointers turn
    // null if a translator is deleted elsewhere.
    static std::vector<QPointer<QTranslator>> translators;
    return translators;
}

void install(const QString& file, const QString& folder = {})
{
    // Parented to the application, which deletes it at exit if it is never removed.
    auto* translator = new QTranslator(QCoreApplication::instance());
    // A translation that fails to load or install is deleted and not recorded, which leaves Qt's
    // built-in texts in place.
    if (translator->load(file, folder) && QCoreApplication::installTranslator(translator))
        installed_translators().emplace_back(translator);
    else
        delete translator;
}

}  // namespace

std::optional<Language> language_named(const QString& word)
{
    if (word == u"ru")
        return Language::russian;
    if (word == u"en")
        return Language::english;
    return std::nullopt;
}

QString language_words()
{
    return Text::tr("ru или en");
}

EnvironmentLanguage environment_language()
{
    const QString value = qEnvironmentVariable("KORVEL_LANG");
    // An unset variable and an empty one both give Russian with no warning.
    if (value.isEmpty())
        return {};
    if (const std::optional<Language> language = language_named(value))
        return {*language, {}};
    // A value that names no language still gives Russian, with a warning that quotes the value.
    return {Language::russian, Text::tr("Переменная окружения KORVEL_LANG: «%1» — не язык (нужно %2); тексты "
                                        "остаются русскими.")
                                   .arg(value, language_words())};
}

void install_language(Language language)
{
    for (const QPointer<QTranslator>& translator : installed_translators()) {
        // A translator already deleted elsewhere reads as null here and is skipped.
        if (translator) {
            QCoreApplication::removeTranslator(translator);
            delete translator;
        }
    }
    installed_translators().clear();
    switch (language) {
    case Language::russian:
        // Where Debian's Qt translations are missing, Qt's own texts stay English.
        install(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        break;
    case Language::english:
        install(QString::fromLatin1(english_translation));
        break;
    }
}

}  // namespace korvel
