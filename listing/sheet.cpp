/*
 * Lays out every view of a listing on one white sheet. grid_layout tries to place the views by the
 * positions parsed from their names; when it refuses, view_sheet falls back to listing_order,
 * eight views to a row. extent turns the chosen grid into a pixel size, which is checked against a
 * limit before the image is made. Each view is rendered by view_screen and screen_image, framed by
 * draw_framed and captioned with draw_text.
 */
#include "listing/sheet.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "common/failure.h"
#include "common/text.h"
#include "listing/font.h"
#include "listing/screen_image.h"
#include "listing/view_name.h"

namespace korvel {

namespace {

constexpr int margin = 8;
constexpr int gap = 8;
// One pixel of frame on each side of the 256 × 192 screen.
constexpr int frame_width = 256 + 2;
constexpr int frame_height = 192 + 2;
constexpr int name_gap = 2;
constexpr int place_width = frame_width;
// Under the frame, a small gap and one line of text for the name.
constexpr int place_height = frame_height + name_gap + glyph_size;
constexpr int views_a_row = 8;
// A grid with more places than this many per view is left for listing order.
constexpr int places_per_view = 4;
// 64 × 2^20 pixels, 256 MiB at four bytes a pixel in RGB32.
constexpr qint64 largest_sheet = qint64(64) << 20;  // pixels

constexpr QRgb paper = qRgb(255, 255, 255);
constexpr QRgb frame_colour = qRgb(128, 128, 128);
constexpr QRgb name_colour = qRgb(0, 0, 0);

struct Layout {
    int rows = 0;
    int columns = 0;
    std::vector<std::pair<int, int>> places;  // row and column of each view, in listing order
};

std::optional<Layout> grid_layout(const Listing& listing)
{
    std::vector<ViewPosition> positions;
    for (const ListingView& view : listing.views) {
        const auto position = view_position(view.name);
        // Every view needs a position in the same set as the first; a single exception sends the
        // whole listing to listing order.
        if (!position || (!positions.empty() && position->set != positions.front().set))
            return std::nullopt;
        positions.push_back(*position);
    }
    if (positions.empty())
        return std::nullopt;
    int deepest = 0;
    int widest = 0;
    // A position's numbers have at most four digits.
    for (const ViewPosition& position : positions) {
        deepest = std::max(deepest, int(position.depth));
        widest = std::max(widest, int(std::abs(position.side)));
    }
    // Columns are centred on side 0: sides −2 to 2 give widest 2, five columns, with side −2 in
    // column 0 and side 0 in column 2.
    Layout layout{deepest, 2 * widest + 1, {}};
    // Three views in a 4 × 5 grid would leave 20 places for at most 12, so listing order is used.
    if (qint64(layout.rows) * layout.columns > qint64(places_per_view) * qint64(positions.size()))
        return std::nullopt;
    for (const ViewPosition& position : positions)
        layout.places.emplace_back(deepest - int(position.depth), widest + int(position.side));
    return layout;
}

Layout listing_order(const Listing& listing)
{
    const int views = int(listing.views.size());
    // Ten views give two rows of eight columns; the second row holds views 8 and 9.
    Layout layout{(views + views_a_row - 1) / views_a_row, std::min(views, views_a_row), {}};
    for (int i = 0; i < views; ++i)
        layout.places.emplace_back(i / views_a_row, i % views_a_row);
    return layout;
}

int extent(int places, int place_size)
{
    // Three places of 258 pixels give 8 + 774 + 16 + 8 = 806; no places leave only the two
    // margins.
    return places == 0 ? 2 * margin : 2 * margin + places * place_size + (places - 1) * gap;
}

void draw_framed(QImage& sheet, const QImage& screen, int left, int top)
{
    for (int x = 0; x < frame_width; ++x) {
        sheet.setPixel(left + x, top, frame_colour);
        sheet.setPixel(left + x, top + frame_height - 1, frame_colour);
    }
    for (int y = 0; y < frame_height; ++y) {
        sheet.setPixel(left, top + y, frame_colour);
        sheet.setPixel(left + frame_width - 1, top + y, frame_colour);
    }
    // Both images are RGB32, so each screen row is copied as QRgb values, one pixel in from the
    // frame.
    for (int y = 0; y < screen.height(); ++y)
        std::copy_n(reinterpret_cast<const QRgb*>(screen.constScanLine(y)), screen.width(),
                    reinterpret_cast<QRgb*>(sheet.scanLine(top + 1 + y)) + left + 1);
}

}  // namespace

QImage view_sheet(const Listing& listing, Mirror mirror)
{
    const std::optional<Layout> grid = grid_layout(listing);
    const Layout layout = grid ? *grid : listing_order(listing);
    const int width = extent(layout.columns, place_width);
    const int height = extent(layout.rows, place_height);
    // Checked before the image is allocated.
    if (qint64(width) * height > largest_sheet)
        throw Failure(Text::tr("Лист видов %1 × %2 пикселей слишком велик для одной картинки.")
                          .arg(width)
                          .arg(height));
    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(paper);
    for (std::size_t i = 0; i < listing.views.size(); ++i) {
        const ListingView& view = listing.views[i];
        const int left = margin + layout.places[i].second * (place_width + gap);
        const int top = margin + layout.places[i].first * (place_height + gap);
        draw_framed(sheet, screen_image(view_screen(view, mirror, listing.counts)), left, top);
        // Names are cut to 32 characters (258 / 8) so they fit under the frame.
        const std::string_view name = std::string_view(view.name).substr(0, place_width / glyph_size);
        const int name_width = int(name.size()) * glyph_size;
        // Centred: an 8-character name, 64 pixels wide, starts 97 pixels in.
        draw_text(sheet, left + (place_width - name_width) / 2, top + frame_height + name_gap, name, name_colour);
    }
    return sheet;
}

}  // namespace korvel
