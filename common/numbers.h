#pragma once

#include <QLocale>
#include <QStringView>

#include <cstdint>
#include <optional>
#include <system_error>
#include <string_view>

#include "common/controls.h"

namespace korvel {

// The text without the blanks, tabs and line ends around it.
std::string_view trimmed(std::string_view text);

// A signed decimal integer of 32 bits, optionally with blanks around it and a sign before it.
// Answers std::errc() with the value set, invalid_argument for a text that is no integer, and
// result_out_of_range for a number beyond 32 bits, which is refused, never wrapped.
std::errc convert_integer(std::string_view text, std::int32_t& value);

// A real number written with the user's locale's decimal separator or with a point, without group
// separators. The point is accepted everywhere because the window's own default depth
// coefficient is written with one.
std::optional<double> parse_real(QStringView text, const QLocale& locale = QLocale());

// The value of an edit field, converted at the moment of use; a text that does not convert ends
// the command with a Failure that names the field and quotes the text.
std::int32_t read_integer(const Controls& controls, EditId edit);
double read_real(const Controls& controls, EditId edit);

}  // namespace korvel
