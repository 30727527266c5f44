#pragma once

#include <filesystem>
#include <vector>

#include "common/warning.h"
#include "listing/spectrum_screen.h"

namespace korvel {

// The pictures the render command writes, by their full paths; empty for one not asked for.
struct RenderPictures {
    std::filesystem::path views_dir;  // one PNG a view, named after it
    std::filesystem::path sheet_file;
};

// Reads the listing whole, then writes one 256 × 192 PNG a view into the views folder (made when
// missing) and the sheet of all views, each view completed by `mirror`; answers a warning for
// every count a game cannot read in one byte. A malformed listing writes nothing.
std::vector<Warning> render_listing(const std::filesystem::path& listing, const RenderPictures& pictures,
                                    Mirror mirror);

}  // namespace korvel
