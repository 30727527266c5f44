#pragma once

#include <QString>

#include <cstdint>

namespace korvel {

// Something a command did that worked but deserves the user's attention. The command still ends
// as a success; front ends show its warnings once it has finished.
struct Warning {
    enum class Kind {
        // A view has more entries than its one-byte count can hold: an assembler keeps only the
        // low byte, and a game that reads the count draws only part of the wall.
        count_overflow,
        // The point file holds no record of kind 'p', the kind the import writes for a point.
        face_without_points,
    };

    Kind kind;
    // A sentence of its own that names what it is about, such as the view and its count.
    QString text;
};

// A warning as a front end prints it on standard error, one line: the program's name,
// "предупреждение: " and the text.
QString warning_line(const QString& program, const QString& text);

// The warning for a point file without a single point.
Warning face_without_points_warning(const QString& point_file);

// The warning for a view of `count` entries, more than a one-byte count holds.
Warning count_overflow_warning(const QString& view, std::int64_t count);

}  // namespace korvel
