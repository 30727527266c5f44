// Where the main window's controls stand: client pixels at 96 dots per inch.

#include <QLabel>

#include "app/main_form.h"
#include "app/wrapping_check_box.h"
#include "common/text.h"

namespace korvel {

namespace {

constexpr int edit_left = 952;
constexpr QSize edit_size(49, 21);
constexpr QSize button_size(169, 25);
constexpr int slider_left = 800;
constexpr QSize slider_size(201, 17);
constexpr int slider_label_left = 784;

}  // namespace

void TForm1::create_controls()
{
    // The controls that take the focus are created in tab order, which Qt's focus chain follows.
    add_edit(Edit1, 328);
    add_edit(Edit2, 360);
    add_edit(Edit4, 424);
    add_button(Button1, {8, 616}, &TForm1::Button1Click);
    add_button(Button2, {192, 616}, &TForm1::Button2Click);
    add_edit(Edit5, 176);
    add_edit(Edit6, 208);
    add_edit(Edit3, 240);
    add_edit(Edit7, 272);
    add_edit(Edit8, 392);
    add_button(Button3, {376, 616}, &TForm1::Button3Click);
    add_check_box(CheckBox2, {784, 520, 200, 25});
    add_check_box(CheckBox3, {40, 664, 201, 17});
    add_edit(Edit9, 456);
    add_edit(Edit10, 488);
    add_button(Button4, {808, 136}, &TForm1::Button4Click);
    add_check_box(CheckBox4, {784, 616, 233, 17});
    add_check_box(CheckBox5, {784, 584, 200, 25});
    add_check_box(CheckBox6, {784, 640, 241, 17});
    add_check_box(CheckBox7, {256, 688, 201, 17});
    add_scroll_bar(ScrollBar1, 40);
    add_scroll_bar(ScrollBar2, 72);
    add_scroll_bar(ScrollBar3, 104);
    add_check_box(CheckBox8, {784, 664, 217, 17});
    add_check_box(CheckBox9, {784, 688, 217, 17});
    add_check_box(CheckBox10, {256, 664, 201, 17});
    add_check_box(CheckBox11, {376, 664, 97, 17});
    add_check_box(CheckBox12, {376, 688, 97, 17});
    add_check_box(CheckBox1, {784, 552, 200, 25});

    Image1 = new PreviewImage(core_.image(), this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(10, 16, PreviewCanvas::width, PreviewCanvas::height);

    // Each field's label stands on the field's row, its caption ending in a colon.
    const struct {
        int number;
        EditId edit;
        int left;
    } field_labels[] = {
        {5, Edit5, 784}, {6, Edit6, 784}, {1, Edit3, 816}, {7, Edit7, 816}, {2, Edit1, 848},
        {3, Edit2, 848}, {8, Edit8, 824}, {4, Edit4, 840}, {9, Edit9, 840}, {10, Edit10, 840},
    };
    for (const auto& label : field_labels)
        add_label(label.number, {label.left, edits_[label.edit - 1]->y()}, field_caption(label.edit) + u':');

    add_label(15, {800, 16}, Text::tr("Конвертация RGB (ввести до загрузки)"));
    add_label(12, {slider_label_left, 32}, QStringLiteral("R"));
    add_label(13, {slider_label_left, 64}, QStringLiteral("G"));
    add_label(14, {slider_label_left, 96}, QStringLiteral("B"));
    add_label(11, {880, 712}, QStringLiteral("Korvel — ZX Spectrum"));
}

void TForm1::add_edit(EditId edit, int top)
{
    auto* field = new QLineEdit(default_text(edit), this);
    field->setObjectName(QStringLiteral("Edit%1").arg(int(edit)));
    field->setGeometry({QPoint(edit_left, top), edit_size});
    edits_[edit - 1] = field;
}

void TForm1::add_check_box(CheckBoxId box, const QRect& geometry)
{
    const QString caption = check_box_caption(box);
    // The boxes of double height hold captions too long for one line.
    auto* check_box = geometry.height() > 17 ? new WrappingCheckBox(caption, this) : new QCheckBox(caption, this);
    check_box->setObjectName(QStringLiteral("CheckBox%1").arg(int(box)));
    check_box->setGeometry(geometry);
    check_box->setChecked(default_checked(box));
    check_boxes_[box - 1] = check_box;
}

void TForm1::add_scroll_bar(ScrollBarId bar, int top)
{
    auto* slider = new QScrollBar(Qt::Horizontal, this);
    slider->setObjectName(QStringLiteral("ScrollBar%1").arg(int(bar)));
    slider->setGeometry({QPoint(slider_left, top), slider_size});
    slider->setRange(0, 255);
    slider->setSingleStep(1);
    slider->setPageStep(1);
    slider->setValue(default_position);
    // A slider takes the focus like every other setting, so that the arrow keys can move it.
    slider->setFocusPolicy(Qt::StrongFocus);
    scroll_bars_[bar - 1] = slider;
}

void TForm1::add_button(ButtonId id, QPoint at, void (TForm1::*click)())
{
    auto* button = new QPushButton(button_caption(id), this);
    button->setObjectName(QStringLiteral("Button%1").arg(int(id)));
    button->setGeometry({at, button_size});
    connect(button, &QPushButton::clicked, this, click);
}

void TForm1::add_label(int number, QPoint at, const QString& caption)
{
    auto* label = new QLabel(caption, this);
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    label->move(at);
    label->adjustSize();
    // Captions lie beneath the controls that take input, so a caption too long for its place
    // never hides a field.
    label->lower();
}

}  // namespace korvel
