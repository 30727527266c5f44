#pragma once

#include <QString>

namespace korvel {

// The window's settings carry their designer names so that the working routines read like the
// window they come from: Edit3 is the desired face width, CheckBox10 the front faces, and so on.
enum EditId { Edit1 = 1, Edit2, Edit3, Edit4, Edit5, Edit6, Edit7, Edit8, Edit9, Edit10 };
enum CheckBoxId {
    CheckBox1 = 1, CheckBox2, CheckBox3, CheckBox4, CheckBox5, CheckBox6,
    CheckBox7, CheckBox8, CheckBox9, CheckBox10, CheckBox11, CheckBox12
};
enum ScrollBarId { ScrollBar1 = 1, ScrollBar2, ScrollBar3 };
enum ButtonId { Button1 = 1, Button2, Button3, Button4 };

constexpr int edit_count = 10;
constexpr int check_box_count = 12;
constexpr int scroll_bar_count = 3;

// What the core sees of the window. Every command reads a control at the moment it needs the
// value, never earlier, so a front end answers from its live controls.
class Controls {
public:
    virtual ~Controls() = default;

    virtual QString text(EditId edit) const = 0;
    virtual void set_text(EditId edit, const QString& text) = 0;
    virtual bool checked(CheckBoxId box) const = 0;
    virtual void set_checked(CheckBoxId box, bool checked) = 0;
    virtual int position(ScrollBarId bar) const = 0;
};

// The captions as the user sees them, in the language of the program's texts. An edit field's is
// that of its label, without the colon.
QString field_caption(EditId edit);
QString check_box_caption(CheckBoxId box);
// The caption of a command button, which korvel-cli's commands and the messages name too.
QString button_caption(ButtonId button);

// The text every edit field, check box and slider starts with when the program starts.
QString default_text(EditId edit);
bool default_checked(CheckBoxId box);
constexpr int default_position = 255;

// A set of controls held as plain values, starting at the window's defaults: the front end
// without a screen, and the fixture of the tests.
class ControlValues : public Controls {
public:
    ControlValues();

    QString text(EditId edit) const override { return texts_[edit - 1]; }
    void set_text(EditId edit, const QString& text) override { texts_[edit - 1] = text; }
    bool checked(CheckBoxId box) const override { return checks_[box - 1]; }
    void set_checked(CheckBoxId box, bool checked) override { checks_[box - 1] = checked; }
    int position(ScrollBarId bar) const override { return positions_[bar - 1]; }
    void set_position(ScrollBarId bar, int position) { positions_[bar - 1] = position; }

private:
    QString texts_[edit_count];
    bool checks_[check_box_count];
    int positions_[scroll_bar_count];
};

}  // namespace korvel
