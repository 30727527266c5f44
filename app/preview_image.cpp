/*
 * Paints the core's preview image, held by reference, so every paint shows its current pixels.
 */
#include "app/preview_image.h"

#include <QPaintEvent>
#include <QPainter>

namespace korvel {

PreviewImage::PreviewImage(const QImage& image, QWidget* parent) : QWidget(parent), image_(image)
{
}

void PreviewImage::paintEvent(QPaintEvent* event)
{
    if (image_.isNull())
        return;
    QPainter painter(this);
    // Copies only the damaged rectangle, unscaled, from the same place in the image.
    painter.drawImage(event->rect(), image_, event->rect());
}

}  // namespace korvel
