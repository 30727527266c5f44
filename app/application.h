#pragma once

#include <QFont>

namespace korvel {

// The title of the application: the name the desktop shows for it and the caption of its
// error boxes.
inline constexpr char application_title[] = "Korvel";

// Gives the running application its title. Every front end that shows Korvel's windows calls it
// once, right after creating the QApplication.
void prepare_application();

// The font of both windows: "MS Sans Serif" at 8 points. Where that family is missing, as on any
// system but Windows, a sans serif of the system at the same size, preferring the faces cut to
// Arial's widths: the labels beside the fields were placed for letters that narrow, and the
// wider default faces of most systems would run them into their fields.
QFont form_font();

}  // namespace korvel
