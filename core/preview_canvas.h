#pragma once

#include <QImage>

#include <cstdint>
#include <functional>

#include "common/view_pixels.h"

namespace korvel {

// The preview: the 256 by 192 screen magnified three times on a 766 by 574 image. It has no
// image until the first clear; it keeps its dots from one command to the next.
class PreviewCanvas {
public:
    static constexpr int width = 766;
    static constexpr int height = 574;
    static constexpr std::int32_t white = 0xFFFFFF;
    static constexpr std::int32_t pure_red = 255;

    // Null before the first clear.
    const QImage& image() const { return image_; }

    // Called when the cleared preview must reach the screen at once.
    std::function<void()> on_repaint;

    // Wipes the preview to white and, with the grid asked for (CheckBox3), draws the red grid of
    // character cells: a line every 24 preview pixels, the vertical ones stopping one row above
    // the bottom.
    void clear(bool with_grid);

    // Screen pixel (sx, sy) as a 3 by 3 block centred on preview pixel (3 sx, 3 sy); the parts
    // off the image are left out. The colour holds red in its lowest byte, then green, then blue.
    void put_dot(std::int32_t sx, std::int32_t sy, std::int32_t colour);
    // The dot of every pixel a view set, in one colour.
    void put_dots(const ViewPixels& pixels, std::int32_t colour);

private:
    QImage image_;
};

}  // namespace korvel
