#pragma once

#include <QImage>
#include <QWidget>

namespace korvel {

// Image1: shows the core's preview image pixel for pixel. Until the first command has created
// that image the control draws nothing, so the window's background shows in its place.
class PreviewImage : public QWidget {
public:
    PreviewImage(const QImage& image, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const QImage& image_;
};

}  // namespace korvel
