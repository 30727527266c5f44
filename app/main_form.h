#pragma once

#include <QCheckBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QWidget>

#include <functional>

#include "app/preview_image.h"
#include "app/progress_form.h"
#include "common/controls.h"
#include "core/core.h"

namespace korvel {

// The main window: the preview, every setting of the tool and the four command buttons. It
// holds the program's Core and answers the core's questions about the settings from its live
// controls; the commands run in the buttons' click handlers, one at a time, on the one
// user-interface thread, in the process's current working directory.
class TForm1 : public QWidget, public Controls {
    Q_OBJECT

public:
    TForm1();

    QString text(EditId edit) const override;
    void set_text(EditId edit, const QString& text) override;
    bool checked(CheckBoxId box) const override;
    void set_checked(CheckBoxId box, bool checked) override;
    int position(ScrollBarId bar) const override;

    void Button1Click();
    void Button2Click();
    void Button3Click();
    void Button4Click();

    // The progress window, created right after the main window and hidden until a pass shows it.
    TForm2* const Form2;
    QFileDialog* const OpenPictureDialog1;

    // Runs OpenPictureDialog1 and answers the chosen file, or an empty text when the user
    // cancelled. Replaceable so that a test can choose without a modal dialog.
    std::function<QString()> choose_picture;
    // Reports the error that ended a command; by default the critical message box captioned
    // with the application title. Replaceable so that a test can go on without a modal box.
    std::function<void(const QString& message)> show_error;
    // Shows the warnings of a perspective set once it has finished, one per line; by default a
    // warning box captioned with the application title. Replaceable like show_error.
    std::function<void(const QString& message)> show_warning;

private:
    void create_controls();
    void add_edit(EditId edit, int top);
    void add_check_box(CheckBoxId box, const QRect& geometry);
    void add_scroll_bar(ScrollBarId bar, int top);
    void add_button(ButtonId id, QPoint at, void (TForm1::*click)());
    void add_label(int number, QPoint at, const QString& caption);
    void run_command(const std::function<void()>& command);
    void show_warnings();

    Core core_;
    QLineEdit* edits_[edit_count] = {};
    QCheckBox* check_boxes_[check_box_count] = {};
    QScrollBar* scroll_bars_[scroll_bar_count] = {};
    PreviewImage* Image1 = nullptr;
};

}  // namespace korvel
