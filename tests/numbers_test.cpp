/*
 * Tests the text-to-number rules behind the window's fields. convert_integer reports failures as a
 * std::errc, and the written value is checked only on success. parse_real accepts the locale's
 * decimal separator and always the point, and reports rejection through a result that tests false.
 * read_integer and read_real take a field's text from ControlValues and throw a Failure whose
 * message names the field and quotes the text. The last test shows that the built-in field
 * defaults still convert after the process default locale has been switched to one with a comma
 * separator.
 */
#include <gtest/gtest.h>

#include "common/failure.h"
#include "common/numbers.h"

namespace korvel {
namespace {

struct IntegerCase {
    const char* text;
    std::errc error;
    std::int32_t value;
};

TEST(Numbers, IntegersAreSigned32BitDecimals)
{
    // The 32-bit limits are accepted, and one past either limit is out of range rather than
    // invalid. The minimum is written as -2147483647 - 1 because the literal 2147483648 does not
    // fit in int. Surrounding spaces and a leading plus are accepted. Hex, fractions and trailing
    // letters are invalid.
    const IntegerCase cases[] = {
        {"176", std::errc(), 176},
        {"-20", std::errc(), -20},
        {"+7", std::errc(), 7},
        {"  11 ", std::errc(), 11},
        {"2147483647", std::errc(), 2147483647},
        {"-2147483648", std::errc(), -2147483647 - 1},
        {"2147483648", std::errc::result_out_of_range, 0},
        {"-99999999999", std::errc::result_out_of_range, 0},
        {"", std::errc::invalid_argument, 0},
        {" ", std::errc::invalid_argument, 0},
        {"-", std::errc::invalid_argument, 0},
        {"+-5", std::errc::invalid_argument, 0},
        {"12a", std::errc::invalid_argument, 0},
        {"1.5", std::errc::invalid_argument, 0},
        {"0x10", std::errc::invalid_argument, 0},
    };
    for (const auto& c : cases) {
        std::int32_t value = 0;
        EXPECT_EQ(convert_integer(c.text, value), c.error) << c.text;
        // On failure the test makes no claim about what was left in value.
        if (c.error == std::errc()) {
            EXPECT_EQ(value, c.value) << c.text;
        }
    }
}

TEST(Numbers, RealsTakeTheLocaleSeparatorAndAlwaysThePoint)
{
    const QLocale russian(QLocale::Russian, QLocale::Russia);
    const QLocale german(QLocale::German, QLocale::Germany);
    // If this locale used a point, the comma cases below would prove nothing.
    ASSERT_EQ(russian.decimalPoint(), QStringLiteral(","));

    EXPECT_EQ(parse_real(u"0.007", russian), 0.007);  // the window's own default
    EXPECT_EQ(parse_real(u"0,007", russian), 0.007);
    EXPECT_EQ(parse_real(u"-20", russian), -20.0);
    EXPECT_EQ(parse_real(u"1,5", german), 1.5);
    EXPECT_EQ(parse_real(u"1.5", german), 1.5);
    EXPECT_EQ(parse_real(u" 2.25 ", QLocale::c()), 2.25);

    // The C locale separator is the point, so here the comma is just a stray character.
    EXPECT_FALSE(parse_real(u"0,007", QLocale::c()));  // a comma is no separator here
    EXPECT_FALSE(parse_real(u"", russian));
    EXPECT_FALSE(parse_real(u"abc", russian));
    EXPECT_FALSE(parse_real(u"1 000,5", russian));  // no group separators
    // 1e999 is past the range of a double, so it is rejected rather than taken as infinity.
    EXPECT_FALSE(parse_real(u"1e999", QLocale::c()));
}

TEST(Numbers, FailuresNameTheFieldAndQuoteTheText)
{
    ControlValues controls;
    controls.set_text(Edit3, "abc");
    try {
        // Edit3 holds letters, so this must throw an invalid-number message rather than
        // out-of-range.
        read_integer(controls, Edit3);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Поле «Желаемая ширина грани»: «abc» — не целое число.");
    }

    // 3000000000 exceeds the int32 maximum of 2147483647, so the out-of-range message is expected.
    controls.set_text(Edit1, "3000000000");
    try {
        read_integer(controls, Edit1);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_NE(std::string(failure.what()).find("«Уровней в глубину»: «3000000000» — число вне пределов"),
                  std::string::npos);
    }

    // A semicolon is no separator in any locale, so the text is rejected whatever the default
    // locale.
    controls.set_text(Edit8, "0;007");
    try {
        read_real(controls, Edit8);
        FAIL() << "no failure";
    } catch (const Failure& failure) {
        EXPECT_EQ(std::string(failure.what()), "Поле «Коэффициент глубины»: «0;007» — не число.");
    }
}

TEST(Numbers, DefaultsConvertInACommaLocale)
{
    // The default locale is saved and restored so that later tests see the original default; the
    // EXPECTs in between do not abort, so the restore still runs.
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    ControlValues controls;
    // The defaults are written with a point, as the other test's 0.007 case shows, so they must
    // still parse under a comma locale.
    EXPECT_EQ(read_real(controls, Edit8), 0.007);
    EXPECT_EQ(read_real(controls, Edit4), -20.0);
    QLocale::setDefault(saved);
}

}  // namespace
}  // namespace korvel
