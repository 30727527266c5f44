#pragma once

#include <QFont>

namespace korvel {

// The title of the application: its name, the class of its windows that the desktop groups them
// by, and the caption of its error boxes. It is not a display name: Qt's X11 and Wayland
// platforms would add that to every window title, and the main window's caption stands alone.
inline constexpr char application_title[] = "Korvel";

// The name of the desktop entry that an installed Korvel is started from.
inline constexpr char desktop_file_name[] = "korvel";

// Gives the running application its title and the language of its texts, which KORVEL_LANG
// chooses (a value that names no language is warned of on standard error). Every front end that
// shows Korvel's windows calls it once, right after creating the QApplication and before any
// window.
void prepare_application();

// The font of both windows: "MS Sans Serif" at 8 points. Where that family is missing, as on any
// system but Windows, a sans serif of the system at the same size, preferring the faces cut to
// Arial's widths: the labels beside the fields were placed for letters that narrow, and the
// wider default faces of most systems would run them into their fields.
QFont form_font();

}  // namespace korvel
