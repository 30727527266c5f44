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

std::vector<Warning> render_listing(const std::filesystem::path& listing_path, const RenderRequest& request,
                    const std::filesystem::path& work_dir)
{
    const Listing listing = read_listing(listing_path);

    if (!request.views_dir.isEmpty()) {
        const std::filesystem::path folder = std::filesystem::absolute(work_dir / request.views_dir.toStdString());
        if (!QDir().mkpath(display_name(folder)))
            throw Failure(Text::tr("Не удалось создать папку «%1».").arg(display_name(folder)));
        for (const ListingView& view : listing.views)
            save_png(screen_image(view_screen(view, request.mirror, listing.counts)), folder / (view.name + ".png"));
    }
    if (!request.sheet_file.isEmpty())
        save_png(view_sheet(listing, request.mirror),
                     std::filesystem::absolute(work_dir / request.sheet_file.toStdString()));
    return count_warnings(listing);
}

}  // namespace korvel
