/*
 * Builds the texts of the program's warnings and the line a front end prints for one.
 */
#include "common/warning.h"

#include "common/text.h"

namespace korvel {

QString warning_line(const QString& program, const QString& text)
{
    return Text::tr("%1: предупреждение: %2").arg(program, text);
}

Warning face_without_points_warning(const QString& point_file)
{
    return {Warning::Kind::face_without_points,
            Text::tr("В файле «%1» нет ни одной точки грани (записи вида «p»).").arg(point_file)};
}

Warning count_overflow_warning(const QString& view, std::int64_t count)
{
    return {Warning::Kind::count_overflow,
            Text::tr("Вид «%1»: записей %2, а однобайтный счётчик вмещает не больше 255 — игра прочтёт "
                     "%3 и нарисует только первые %3.")
                .arg(view)
                .arg(count)
                .arg(count & 0xFF)};
}

}  // namespace korvel
