#include "core/preview_canvas.h"

#include <algorithm>

namespace korvel {

namespace {

QRgb to_rgb(std::int32_t colour)
{
    return qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

}  // namespace

void PreviewCanvas::clear(bool with_grid)
{
    if (image_.isNull())
        image_ = QImage(width, height, QImage::Format_RGB32);
    image_.fill(to_rgb(white));
    if (on_repaint)
        on_repaint();
    if (!with_grid)
        return;
    // Lines from (24 i, 0) to (24 i, 573) and from (0, 24 j) to (768, 24 j), each stopping one
    // pixel short of its end point, clipped to the image.
    const QRgb red = to_rgb(pure_red);
    for (int x = 0; x < width; x += 24)
        for (int y = 0; y < height - 1; ++y)
            image_.setPixel(x, y, red);
    for (int y = 0; y < height; y += 24)
        for (int x = 0; x < width; ++x)
            image_.setPixel(x, y, red);
}

void PreviewCanvas::put_dot(std::int32_t sx, std::int32_t sy, std::int32_t colour)
{
    if (image_.isNull())
        return;
    // Written straight into the scan lines: setPixel checks the format and the sharing of the
    // image on each of the nine pixels. Both write the opaque value that qRgb gives.
    const QRgb rgb = to_rgb(colour);
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = 3 * sx + dx;
            const int y = 3 * sy + dy;
            if (x >= 0 && x < width && y >= 0 && y < height)
                reinterpret_cast<QRgb*>(bits + y * stride)[x] = rgb;
        }
    }
}

void PreviewCanvas::put_dots(const ViewPixels& pixels, std::int32_t colour)
{
    if (image_.isNull())
        return;
    // The dots of neighbouring pixels meet without a gap, so a stretch of pixels along a screen
    // row is three lines of the preview filled from the first dot's left edge to the last one's
    // right edge.
    const QRgb rgb = to_rgb(colour);
    uchar* const bits = image_.bits();
    const qsizetype stride = image_.bytesPerLine();
    pixels.for_each_stretch([&](int first, int last, int sy) {
        const int left = std::max(3 * first - 1, 0);
        const int right = std::min(3 * last + 1, width - 1);
        for (int y = std::max(3 * sy - 1, 0); y <= std::min(3 * sy + 1, height - 1); ++y) {
            QRgb* const line = reinterpret_cast<QRgb*>(bits + y * stride);
            std::fill(line + left, line + right + 1, rgb);
        }
    });
}

}  // namespace korvel
