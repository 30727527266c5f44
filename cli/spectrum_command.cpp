/*
 * Builds a Spectrum viewer for a listing: the listing's views go into one code block, which is
 * wrapped as a tape or snapshot chosen by the output file's extension.
 */
#include "cli/spectrum_command.h"

#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/listing.h"
#include "zx/loader_tape.h"
#include "zx/viewer_block.h"

namespace korvel {

SpectrumFormat spectrum_output_format(const std::filesystem::path& file)
{
    const std::optional<SpectrumFormat> format = spectrum_format(file);
    // An unknown extension fails before any output file is written.
    if (!format)
        throw Failure(Text::tr("Файл «%1»: формат для Spectrum узнаётся по расширению, а это расширение не "
                               "из известных: %2.")
                          .arg(display_name(file), spectrum_extensions()));
    return *format;
}

std::vector<Warning> write_spectrum_viewer(const std::filesystem::path& listing_path, const std::filesystem::path& file)
{
    const Listing listing = read_listing(listing_path);
    // The program holds a single block: the viewer's code with the views in it.
    const SpectrumProgram viewer{.blocks = {{.bytes = viewer_block(listing, listing_path)}}};
    const std::vector<std::uint8_t> bytes =
        spectrum_file(spectrum_output_format(file), viewer, tape_name(file.stem().string()));
    save_file(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    return count_warnings(listing);
}

}  // namespace korvel
