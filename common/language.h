#pragma once

#include <QString>

#include <optional>

namespace korvel {

// The language of the program's texts. Russian is the one they are written in; English comes from
// the translation that the program carries as a resource. Files and geometry are the same in both.
enum class Language { russian, english };

// The language a word names, as KORVEL_LANG and korvel-cli's --lang take it: "ru" or "en".
std::optional<Language> language_named(const QString& word);

// The words language_named() knows, for messages: "ru или en".
QString language_words();

// What the environment variable KORVEL_LANG asks for.
struct EnvironmentLanguage {
    // Russian when the variable is unset, empty, or names no language.
    Language language = Language::russian;
    // When it names no language: a warning saying so, for standard error.
    QString warning;
};
EnvironmentLanguage environment_language();

// Shows the program's texts and Qt's own (the file dialog, the buttons of the message boxes, the
// command-line parser's complaints) in `language`, in place of those of an earlier call. Qt's own
// texts come from Debian's Qt translations in Russian, and are Qt's built-in English otherwise.
// Call it with the application object alive, before any caption or help text is made.
void install_language(Language language);

}  // namespace korvel
