/*
 * Converts the text of edit fields into 32-bit integers and finite reals. Integers are trimmed and
 * read from UTF-8 bytes with std::from_chars; reals are read in the given locale first and then in
 * the C locale. read_integer and read_real read a control's text when called, and when it does not
 * convert they throw a Failure through refuse that names the field, quotes the text and says why.
 */
#include "common/numbers.h"

#include <charconv>
#include <cmath>

#include "common/failure.h"
#include "common/text.h"

namespace korvel {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

QLocale without_group_separators(QLocale locale)
{
    locale.setNumberOptions(locale.numberOptions() | QLocale::RejectGroupSeparator);
    return locale;
}

std::optional<double> parse_real_in(QStringView text, const QLocale& locale)
{
    bool ok = false;
    const double value = without_group_separators(locale).toDouble(text, &ok);
    // Besides text that does not parse, a result that is infinite or NaN is refused.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

[[noreturn]] void refuse(EditId edit, const QString& text, const QString& what)
{
    throw Failure(Text::tr("Поле «%1»: «%2» — %3.").arg(field_caption(edit), text, what));
}

}  // namespace

std::string_view trimmed(std::string_view text)
{
    while (!text.empty() && is_blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back()))
        text.remove_suffix(1);
    return text;
}

std::errc convert_integer(std::string_view text, std::int32_t& value)
{
    text = trimmed(text);
    // from_chars takes no leading '+', so it is stripped here; a second sign after it, as in
    // "+-5", is refused rather than read as a negative number.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-')
            return std::errc::invalid_argument;
    }
    const char* const end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // An empty text is refused, and so is one with characters after the number: "12a" stops before
    // end. A result_out_of_range error passes through with value untouched.
    if (text.empty() || (error == std::errc() && stop != end))
        return std::errc::invalid_argument;
    return error;
}

std::optional<double> parse_real(QStringView text, const QLocale& locale)
{
    text = text.trimmed();
    if (auto value = parse_real_in(text, locale))
        return value;
    // In a locale whose decimal separator is a comma, "2.5" fails the first try and is read here
    // as 2.5.
    return parse_real_in(text, QLocale::c());
}

std::int32_t read_integer(const Controls& controls, EditId edit)
{
    const QString text = controls.text(edit);
    // from_chars reads chars, so the text is passed as UTF-8; any non-ASCII character makes it
    // invalid_argument.
    const QByteArray bytes = text.toUtf8();
    std::int32_t value = 0;
    const std::errc error = convert_integer(std::string_view(bytes.constData(), bytes.size()), value);
    if (error == std::errc())
        return value;
    refuse(edit, text,
           error == std::errc::result_out_of_range ? Text::tr("число вне пределов от -2147483648 до 2147483647")
                                                   : Text::tr("не целое число"));
}

double read_real(const Controls& controls, EditId edit)
{
    const QString text = controls.text(edit);
    if (auto value = parse_real(text))
        return *value;
    refuse(edit, text, Text::tr("не число"));
}

}  // namespace korvel
