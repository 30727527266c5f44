#pragma once

#include <QProgressBar>
#include <QWidget>

#include "common/progress.h"

namespace korvel {

// The progress window: a frameless 398 by 53 window holding ProgressBar1, hidden except while a
// perspective pass runs. Its show() and close() are those of the passes: show() places it in the
// middle of the main window first, close() hides it.
class TForm2 : public QWidget, public Progress {
    Q_OBJECT

public:
    explicit TForm2(QWidget* main_window);

    void set_minimum(int minimum) override;
    void set_maximum(int maximum) override;
    void set_position(int position) override;
    int position() const override;
    void show() override;
    void close() override;

    QProgressBar* const ProgressBar1;
};

}  // namespace korvel
