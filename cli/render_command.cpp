/*
 * Renders a listing's views as PNG files: each view to its own file in a folder, and all the views
 * together on one sheet.
 */
#include "cli/render_command.h"

#include <QDir>

#include "cli/png_file.h"
#include "common/failure.h"
#include "common/output_file.h"
#include "common/text.h"
#include "listing/listing.h"
#include "listing/screen_image.h"
#include "listing/sheet.h"

namespace korvel {

std::vector<Warning> render_listing(const std::filesystem::path& listing_path, const RenderPictures& pictures,
                                    Mirror mirror)
{
    // The listing is read first, so one that cannot be read throws before any folder or picture is
    // made.
    const Listing listing = read_listing(listing_path);

    if (!pictures.views_dir.empty()) {
        const std::filesystem::path& folder = pictures.views_dir;
        // mkpath also succeeds when the folder already exists.
        if (!QDir().mkpath(display_name(folder)))
            throw Failure(Text::tr("Не удалось создать папку «%1».").arg(display_name(folder)));
        for (const ListingView& view : listing.views)
            save_png(screen_image(view_screen(view, mirror, listing.counts)), folder / (view.name + ".png"));
    }
    if (!pictures.sheet_file.empty())
        save_png(view_sheet(listing, mirror), pictures.sheet_file);
    // The warnings come from the listing alone, whichever pictures were asked for.
    return count_warnings(listing);
}

}  // namespace korvel
