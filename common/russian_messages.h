#pragma once

namespace korvel {

// Qt's own messages (file errors quoted in ours, the command-line parser's complaints) in
// Russian like the rest of the program, where Debian's Qt translations are installed; English
// otherwise. Call once, with the application object alive.
void install_russian_qt_messages();

}  // namespace korvel
