#pragma once

#include <filesystem>
#include <vector>

#include "common/warning.h"
#include "zx/spectrum_file.h"

namespace korvel {

// The format of a Spectrum file the line writes, from its extension; an extension no format has
// is a Failure listing the known ones.
SpectrumFormat spectrum_output_format(const std::filesystem::path& file);

// Reads the listing whole, puts its views into the viewer's code block and writes the tape or
// snapshot, in the format of the file's extension, that shows them on a Spectrum; answers a warning
// for every count a game cannot read in one byte. A malformed listing, or one the viewer has no
// room for, writes nothing.
std::vector<Warning> write_spectrum_viewer(const std::filesystem::path& listing, const std::filesystem::path& file);

}  // namespace korvel
