#include "common/controls.h"

namespace korvel {

QString field_caption(EditId edit)
{
    switch (edit) {
    case Edit1: return QStringLiteral("Уровней в глубину");
    case Edit2: return QStringLiteral("Уровней в ширину");
    case Edit3: return QStringLiteral("Желаемая ширина грани");
    case Edit4: return QStringLiteral("Смещение по оси Z");
    case Edit5: return QStringLiteral("Ширина спрайта грани в файле");
    case Edit6: return QStringLiteral("Высота спрайта грани в файле");
    case Edit7: return QStringLiteral("Желаемая высота грани");
    case Edit8: return QStringLiteral("Коэффициент глубины");
    case Edit9: return QStringLiteral("Смещение по оси X");
    case Edit10: return QStringLiteral("Смещение по оси Y");
    }
    return {};
}

QString check_box_caption(CheckBoxId box)
{
    switch (box) {
    case CheckBox1: return QStringLiteral("Сократить спрайты, симметричные оси X");
    case CheckBox2: return QStringLiteral("Сократить спрайты, симметричные оси Y");
    case CheckBox3: return QStringLiteral("Показать сетку знакомест");
    case CheckBox4: return QStringLiteral("Включать байт атрибутов в спрайты");
    case CheckBox5: return QStringLiteral("Сократить спрайты, симметричные осям X и Y");
    case CheckBox6: return QStringLiteral("Инвертировать байты изображения");
    case CheckBox7: return QStringLiteral("Боковые грани");
    case CheckBox8: return QStringLiteral("Гориз. координаты спрайтов с 0");
    case CheckBox9: return QStringLiteral("Вертик. координаты спрайтов с 0");
    case CheckBox10: return QStringLiteral("Передние грани");
    case CheckBox11: return QStringLiteral("Верхние грани");
    case CheckBox12: return QStringLiteral("Нижние грани");
    }
    return {};
}

QString default_text(EditId edit)
{
    switch (edit) {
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
    return box == CheckBox7 || box == CheckBox10;
}

ControlValues::ControlValues()
{
    for (int i = 1; i <= edit_count; ++i)
        texts_[i - 1] = default_text(EditId(i));
    for (int i = 1; i <= check_box_count; ++i)
        checks_[i - 1] = default_checked(CheckBoxId(i));
    for (int& p : positions_)
        p = default_position;
}

}  // namespace korvel
