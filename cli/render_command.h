#pragma once

#include <QString>

#include <filesystem>
#include <vector>

#include "common/warning.h"

#include "listing/spectrum_screen.h"

namespace korvel {

// What --views, --sheet and --mirror ask of the render command; the paths as given, possibly
// relative to the working folder.
struct RenderRequest {
    QString views_dir;
    QString sheet_file;
    Mirror mirror = Mirror::none;  // the scene command reads it too
};

// Reads the listing whole, then writes one 256 × 192 PNG a view into the views folder (made when
// missing) and the sheet of all views; answers a warning for every count a game cannot read in one
// byte. A malformed listing writes nothing.
std::vector<Warning> render_listing(const std::filesystem::path& listing, const RenderRequest& request,
                    const std::filesystem::path& work_dir);

}  // namespace korvel
