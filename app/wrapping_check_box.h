#pragma once

#include <QCheckBox>

namespace korvel {

// A check box whose caption breaks into lines at word boundaries to fit the box's width, as the
// long captions of the symmetry options need in their 200 pixels.
class WrappingCheckBox : public QCheckBox {
public:
    WrappingCheckBox(const QString& text, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvel
