#pragma once

#include <QCoreApplication>

namespace korvel {

// Every text the user reads (captions, messages, warnings, the help, the progress line) is
// written in Russian in the code and marked Text::tr("…"); a table of them marks its entries
// QT_TRANSLATE_NOOP("Text", "…") and passes them through Text::tr where they are shown. lupdate
// gathers the marked texts into translations/korvel_en.ts, and Text::tr answers each in the
// language that install_language() chose. Texts that go into files or onto the Spectrum, and the
// designer names of the controls, are no such texts: they stay as they are in every language.
class Text {
    Q_DECLARE_TR_FUNCTIONS(Text)
};

}  // namespace korvel
