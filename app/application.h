#pragma once

#include <QFont>

namespace korvel {

// The title of the application: the name the desktop shows for it and the caption of its
// error boxes.
inline constexpr char application_title[] = "Korvel";

// Gives the running application its title. Every front end that shows Korvel's windows calls it
// once, right after creating the QApplication.
void prepare_application();

// The font of both windows: "MS Sans Serif" at 8 points; where that family is missing, as on
// any system but Windows, the system's own sans serif at the same size.
QFont form_font();

}  // namespace korvel
