/*
 * Holds the captions and start values of the window's controls, and fills a ControlValues with
 * those defaults.
 */
#include "common/controls.h"

#include "common/text.h"

namespace korvel {

QString field_caption(EditId edit)
{
    // The captions are Russian source texts passed through Text::tr, so another language comes
    // from the installed translation.
    switch (edit) {
    case Edit1: return Text::tr("Уровней в глубину");
    case Edit2: return Text::tr("Уровней в ширину");
    case Edit3: return Text::tr("Желаемая ширина грани");
    case Edit4: return Text::tr("Смещение по оси Z");
    case Edit5: return Text::tr("Ширина спрайта грани в файле");
    case Edit6: return Text::tr("Высота спрайта грани в файле");
    case Edit7: return Text::tr("Желаемая высота грани");
    case Edit8: return Text::tr("Коэффициент глубины");
    case Edit9: return Text::tr("Смещение по оси X");
    case Edit10: return Text::tr("Смещение по оси Y");
    }
    // Reached only for a value outside the enum, such as EditId(0); the caption is then empty.
    return {};
}

QString check_box_caption(CheckBoxId box)
{
    switch (box) {
    case CheckBox1: return Text::tr("Сократить спрайты, симметричные оси X");
    case CheckBox2: return Text::tr("Сократить спрайты, симметричные оси Y");
    case CheckBox3: return Text::tr("Показать сетку знакомест");
    case CheckBox4: return Text::tr("Включать байт атрибутов в спрайты");
    case CheckBox5: return Text::tr("Сократить спрайты, симметричные осям X и Y");
    case CheckBox6: return Text::tr("Инвертировать байты изображения");
    case CheckBox7: return Text::tr("Боковые грани");
    case CheckBox8: return Text::tr("Гориз. координаты спрайтов с 0");
    case CheckBox9: return Text::tr("Вертик. координаты спрайтов с 0");
    case CheckBox10: return Text::tr("Передние грани");
    case CheckBox11: return Text::tr("Верхние грани");
    case CheckBox12: return Text::tr("Нижние грани");
    }
    return {};
}

QString button_caption(ButtonId button)
{
    switch (button) {
    case Button1: return Text::tr("Исходная грань");
    case Button2: return Text::tr("Перспектива 90 градусов");
    case Button3: return Text::tr("Перспектива 45 градусов");
    case Button4: return Text::tr("Загрузить грань из bmp-файла");
    }
    return {};
}

// The defaults are given as text, the way an edit field holds them, so the fields start exactly as
// the window shows them.
QString default_text(EditId edit)
{
    switch (edit) {
    // Edit3, Edit5, Edit6 and Edit7 share 176.
    case Edit1: return QStringLiteral("7");
    case Edit2: return QStringLiteral("11");
    case Edit3:
    case Edit5:
    case Edit6:
    case Edit7: return QStringLiteral("176");
    case Edit4: return QStringLiteral("-20");
    case Edit8: return QStringLiteral("0.007");
    case Edit9:
    case Edit10: return QStringLiteral("0");
    }
    return {};
}

bool default_checked(CheckBoxId box)
{
    // Only the side faces and the front faces start checked; the other ten boxes start off.
    return box == CheckBox7 || box == CheckBox10;
}

ControlValues::ControlValues()
{
    // Ids start at 1 and the arrays at 0, so each id from 1 to its count maps to slot id - 1.
    for (int i = 1; i <= edit_count; ++i)
        texts_[i - 1] = default_text(EditId(i));
    for (int i = 1; i <= check_box_count; ++i)
        checks_[i - 1] = default_checked(CheckBoxId(i));
    // All three sliders start at default_position, 255.
    for (int& p : positions_)
        p = default_position;
}

}  // namespace korvel
