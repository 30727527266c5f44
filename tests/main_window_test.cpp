/*
 * Checks the main form's state at start against tables of the window as designed, then its tab
 * order and its two top-level windows. For each focus control it checks kind, text, checked state,
 * geometry and tab focus. For each label it checks text, place and fit. Each test gets a fresh
 * TForm1, and its children are looked up by object name through control(). That lookup flags a
 * missing or wrongly typed child but returns null, so the checks of the other controls still run.
 * The row order of focus_controls is also the expected tab order.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

#include "app/main_form.h"

namespace korvel {
namespace {

// Picks the widget class control() looks for and the properties EveryControlAtStart checks for
// that row.
enum class Kind { edit, button, check_box, slider };

// The controls that take the focus, in tab order, as the window is designed.
struct FocusControl {
    const char* name;
    Kind kind;
    QRect geometry;
    // The expected caption or contents for edits, buttons and check boxes; it is ignored for
    // sliders.
    const char* text;
    // Read only for check boxes.
    bool checked;
};

// The row order is the tab order TabOrder expects. Geometry is compared exactly with
// QWidget::geometry().
const FocusControl focus_controls[] = {
    {"Edit1", Kind::edit, {952, 328, 49, 21}, "7", false},
    {"Edit2", Kind::edit, {952, 360, 49, 21}, "11", false},
    {"Edit4", Kind::edit, {952, 424, 49, 21}, "-20", false},
    {"Button1", Kind::button, {8, 616, 169, 25}, "Исходная грань", false},
    {"Button2", Kind::button, {192, 616, 169, 25}, "Перспектива 90 градусов", false},
    {"Edit5", Kind::edit, {952, 176, 49, 21}, "176", false},
    {"Edit6", Kind::edit, {952, 208, 49, 21}, "176", false},
    {"Edit3", Kind::edit, {952, 240, 49, 21}, "176", false},
    {"Edit7", Kind::edit, {952, 272, 49, 21}, "176", false},
    {"Edit8", Kind::edit, {952, 392, 49, 21}, "0.007", false},
    {"Button3", Kind::button, {376, 616, 169, 25}, "Перспектива 45 градусов", false},
    {"CheckBox2", Kind::check_box, {784, 520, 200, 25}, "Сократить спрайты, симметричные оси Y", false},
    {"CheckBox3", Kind::check_box, {40, 664, 201, 17}, "Показать сетку знакомест", false},
    {"Edit9", Kind::edit, {952, 456, 49, 21}, "0", false},
    {"Edit10", Kind::edit, {952, 488, 49, 21}, "0", false},
    {"Button4", Kind::button, {808, 136, 169, 25}, "Загрузить грань из bmp-файла", false},
    {"CheckBox4", Kind::check_box, {784, 616, 233, 17}, "Включать байт атрибутов в спрайты", false},
    {"CheckBox5", Kind::check_box, {784, 584, 200, 25}, "Сократить спрайты, симметричные осям X и Y", false},
    {"CheckBox6", Kind::check_box, {784, 640, 241, 17}, "Инвертировать байты изображения", false},
    {"CheckBox7", Kind::check_box, {256, 688, 201, 17}, "Боковые грани", true},
    {"ScrollBar1", Kind::slider, {800, 40, 201, 17}, "", false},
    {"ScrollBar2", Kind::slider, {800, 72, 201, 17}, "", false},
    {"ScrollBar3", Kind::slider, {800, 104, 201, 17}, "", false},
    {"CheckBox8", Kind::check_box, {784, 664, 217, 17}, "Гориз. координаты спрайтов с 0", false},
    {"CheckBox9", Kind::check_box, {784, 688, 217, 17}, "Вертик. координаты спрайтов с 0", false},
    {"CheckBox10", Kind::check_box, {256, 664, 201, 17}, "Передние грани", true},
    {"CheckBox11", Kind::check_box, {376, 664, 97, 17}, "Верхние грани", false},
    {"CheckBox12", Kind::check_box, {376, 688, 97, 17}, "Нижние грани", false},
    {"CheckBox1", Kind::check_box, {784, 552, 200, 25}, "Сократить спрайты, симметричные оси X", false},
};

// A label, and the control it names on the same row to its right, if any.
struct Label {
    const char* name;
    QPoint at;
    const char* text;
    // Object name of the control to the label's right. When it is null, only the label's own fit
    // is checked.
    const char* names = nullptr;
};

// at is compared with QLabel::pos(), not with the full geometry.
const Label labels[] = {
    {"Label15", {800, 16}, "Конвертация RGB (ввести до загрузки)"},
    {"Label12", {784, 32}, "R", "ScrollBar1"},
    {"Label13", {784, 64}, "G", "ScrollBar2"},
    {"Label14", {784, 96}, "B", "ScrollBar3"},
    {"Label5", {784, 176}, "Ширина спрайта грани в файле:", "Edit5"},
    {"Label6", {784, 208}, "Высота спрайта грани в файле:", "Edit6"},
    {"Label1", {816, 240}, "Желаемая ширина грани:", "Edit3"},
    {"Label7", {816, 272}, "Желаемая высота грани:", "Edit7"},
    {"Label2", {848, 328}, "Уровней в глубину:", "Edit1"},
    {"Label3", {848, 360}, "Уровней в ширину:", "Edit2"},
    {"Label8", {824, 392}, "Коэффициент глубины:", "Edit8"},
    {"Label4", {840, 424}, "Смещение по оси Z:", "Edit4"},
    {"Label9", {840, 456}, "Смещение по оси X:", "Edit9"},
    {"Label10", {840, 488}, "Смещение по оси Y:", "Edit10"},
};

class MainWindow : public ::testing::Test {
protected:
    template <typename Widget>
    Widget* control(const char* name)
    {
        // findChild searches all descendants by object name and yields null for a child of another
        // class, so a name found with the wrong kind counts as missing.
        auto* widget = Form1.findChild<Widget*>(QString::fromLatin1(name));
        // EXPECT rather than ASSERT: a missing control fails the test without stopping the checks
        // of the rest.
        EXPECT_NE(widget, nullptr) << name << " missing or of another kind";
        return widget;
    }

    // gtest builds a new fixture for each TEST_F, so no test sees another's changes to the form.
    TForm1 Form1;
};

TEST_F(MainWindow, EveryControlAtStart)
{
    for (const FocusControl& expected : focus_controls) {
        // Tags every failure in this iteration with the control's name.
        SCOPED_TRACE(expected.name);
        // The table's texts are UTF-8 literals, so they are converted with fromUtf8 before
        // comparing with the widgets' QStrings.
        const QString text = QString::fromUtf8(expected.text);
        QWidget* widget = nullptr;
        switch (expected.kind) {
        case Kind::edit:
            if (auto* edit = control<QLineEdit>(expected.name)) {
                EXPECT_EQ(edit->text(), text);
                widget = edit;
            }
            break;
        case Kind::button:
            if (auto* button = control<QPushButton>(expected.name)) {
                EXPECT_EQ(button->text(), text);
                widget = button;
            }
            break;
        case Kind::check_box:
            if (auto* box = control<QCheckBox>(expected.name)) {
                EXPECT_EQ(box->text(), text);
                EXPECT_EQ(box->isChecked(), expected.checked);
                widget = box;
            }
            break;
        case Kind::slider:
            if (auto* slider = control<QScrollBar>(expected.name)) {
                // Each of the three sliders runs from 0 to 255 in steps of one, both single and
                // page, and starts at 255.
                EXPECT_EQ(slider->orientation(), Qt::Horizontal);
                EXPECT_EQ(slider->minimum(), 0);
                EXPECT_EQ(slider->maximum(), 255);
                EXPECT_EQ(slider->singleStep(), 1);
                EXPECT_EQ(slider->pageStep(), 1);
                EXPECT_EQ(slider->value(), 255);
                widget = slider;
            }
            break;
        }
        // Geometry and focus are checked only for a widget that was found with the expected class.
        if (widget) {
            EXPECT_EQ(widget->geometry(), expected.geometry);
            // Tests only the TabFocus bit, so StrongFocus passes as well.
            EXPECT_TRUE(widget->focusPolicy() & Qt::TabFocus);
        }
    }

    for (const Label& expected : labels) {
        SCOPED_TRACE(expected.name);
        if (auto* label = control<QLabel>(expected.name)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
            EXPECT_EQ(label->pos(), expected.at);
            // The label must be at least as wide as its text's advance in its own font, so the
            // text is not clipped.
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
            // right() is x + width - 1, so 1008 is the last column inside the 1009-wide window
            // that WindowsAtStart requires.
            EXPECT_LE(label->geometry().right(), 1008) << "runs off the window";
            // Looked up as plain QWidget, so the named control may be of any class.
            auto* named = expected.names ? control<QWidget>(expected.names) : nullptr;
            if (named) {
                // Strict: the label's last pixel must lie left of the control's x, so the two do
                // not even touch.
                EXPECT_LT(label->geometry().right(), named->x()) << "runs into " << expected.names;
            }
        }
    }
    // The credit label is checked for place, non-empty text and fit only, not for its wording.
    auto* credit = control<QLabel>("Label11");
    ASSERT_NE(credit, nullptr);
    EXPECT_EQ(credit->pos(), QPoint(880, 712));
    EXPECT_FALSE(credit->text().isEmpty());
    EXPECT_LE(credit->geometry().right(), 1008) << "the credit line runs off the window";

    auto* image = control<QWidget>("Image1");
    ASSERT_NE(image, nullptr);
    // The picture area has an exact rectangle and NoFocus, so tabbing skips it.
    EXPECT_EQ(image->geometry(), QRect(10, 16, 766, 574));
    EXPECT_EQ(image->focusPolicy(), Qt::NoFocus);

    // The file dialog is a hidden child of the form and is found by name like the controls.
    auto* dialog = control<QFileDialog>("OpenPictureDialog1");
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Bitmaps (*.bmp)")});
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MainWindow, TabOrder)
{
    auto* first = control<QWidget>("Edit1");
    ASSERT_NE(first, nullptr);
    std::vector<std::string> order;
    QWidget* widget = first;
    // Walks nextInFocusChain from Edit1 and keeps only widgets that take tab focus. The loop ends
    // on coming back to Edit1, or once one name more than the table holds has been collected, in
    // case the chain never returns.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            order.push_back(widget->objectName().toStdString());
        widget = widget->nextInFocusChain();
    } while (widget != first && order.size() <= std::size(focus_controls));

    std::vector<std::string> expected;
    // The expected order is simply the table's row order.
    for (const FocusControl& control : focus_controls)
        expected.push_back(control.name);
    // Comparing whole vectors catches extra, missing and reordered controls alike.
    EXPECT_EQ(order, expected);
}

TEST_F(MainWindow, WindowsAtStart)
{
    EXPECT_EQ(Form1.windowTitle(), QStringLiteral("Перспективная проекция на экран ZX Spectrum 256x192"));
    EXPECT_EQ(QGuiApplication::applicationName(), QStringLiteral("Korvel"));
    // Size, minimum and maximum are all the same, so the window cannot be resized.
    EXPECT_EQ(Form1.size(), QSize(1009, 731));
    EXPECT_EQ(Form1.minimumSize(), QSize(1009, 731));
    EXPECT_EQ(Form1.maximumSize(), QSize(1009, 731));
    const Qt::WindowFlags flags = Form1.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    // Only the close button is offered, with no minimize or maximize.
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // Centred: the form's centre must equal the primary screen's centre.
    EXPECT_EQ(Form1.geometry().center(), QGuiApplication::primaryScreen()->geometry().center());
    EXPECT_EQ(Form1.font().pointSize(), 8);

    // The progress window is reached through the main form's member, so it exists as soon as the
    // main form does.
    TForm2& Form2 = *Form1.Form2;
    EXPECT_FALSE(Form2.isVisible());
    EXPECT_TRUE(Form2.isWindow());
    // Frameless and hidden at start, but still a top-level window.
    EXPECT_TRUE(Form2.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(Form2.size(), QSize(398, 53));
    EXPECT_EQ(Form2.windowTitle(), QStringLiteral("Построение перспективы..."));
    EXPECT_EQ(Form2.font().pointSize(), 8);
    EXPECT_EQ(Form2.ProgressBar1->objectName(), QStringLiteral("ProgressBar1"));
    EXPECT_EQ(Form2.ProgressBar1->geometry(), QRect(16, 16, 369, 17));
    // The progress bar runs from 0 to 100 and starts at 0.
    EXPECT_EQ(Form2.ProgressBar1->minimum(), 0);
    EXPECT_EQ(Form2.ProgressBar1->maximum(), 100);
    EXPECT_EQ(Form2.ProgressBar1->value(), 0);
}

}  // namespace
}  // namespace korvel
