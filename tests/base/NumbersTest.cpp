/*
 * Checks the text-to-number readers: tryStrToInt on signed decimal and hexadecimal texts,
 * tryStrToFloat with the comma as decimal separator, and the throwing strToInt and strToFloat with
 * the messages of their EConvertError. Each parameterised case pairs a text with an expected
 * optional, and an empty optional means the text must be refused.
 */
#include "base/Numbers.h"
#include "base/Errors.h"
#include "tests/support/QtPrinters.h"
#include "tests/support/Throws.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct WholeCase
{
    const char* text;
    std::optional<int> value; // nothing: not a whole number
};

// gtest finds this through argument-dependent lookup, so a failing case is shown as its quoted
// text rather than as the struct's bytes.
void PrintTo(const WholeCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class WholeNumberTest : public ::testing::TestWithParam<WholeCase>
{
};

// The cases fix the rules. Blanks around the number are allowed, but not between the sign and the
// digits. "$", "0x" or "0X" starts a hexadecimal number, which fills all 32 bits and so wraps,
// giving -1 for "$FFFFFFFF". More than eight hex digits, or a decimal beyond the int range, is
// refused.
TEST_P(WholeNumberTest, ReadsSignedDecimalAndHexadecimalNumbersOfThirtyTwoBits)
{
    const WholeCase c = GetParam();
    // Comparing the two optionals checks presence and value in one step.
    EXPECT_EQ(numbers::tryStrToInt(QString::fromUtf8(c.text)), c.value);
}

// The smallest int is written as -2147483647 - 1 because the literal 2147483648 does not fit an
// int.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    ::testing::Values(WholeCase{"0", 0}, WholeCase{"42", 42}, WholeCase{"-7", -7},
                      WholeCase{"+5", 5}, WholeCase{"  12  ", 12}, WholeCase{"007", 7},
                      WholeCase{"$1F", 31}, WholeCase{"0x1f", 31}, WholeCase{"0XFF", 255},
                      WholeCase{"$FFFFFFFF", -1}, WholeCase{"-$10", -16},
                      WholeCase{"$123456789", {}}, WholeCase{"$", {}}, WholeCase{"0x", {}},
                      WholeCase{"2147483647", 2147483647},
                      WholeCase{"-2147483648", -2147483647 - 1}, WholeCase{"2147483648", {}},
                      WholeCase{"99999999999", {}}, WholeCase{"", {}}, WholeCase{" ", {}},
                      WholeCase{"-", {}}, WholeCase{"1.5", {}}, WholeCase{"1,5", {}},
                      WholeCase{"12abc", {}}, WholeCase{"- 3", {}}, WholeCase{"1 2", {}},
                      WholeCase{"--1", {}}, WholeCase{"١٢", {}}, WholeCase{"true", {}}));

struct DecimalCase
{
    const char* text;
    std::optional<double> value; // nothing: not a decimal number
};

void PrintTo(const DecimalCase& c, std::ostream* os)
{
    *os << '"' << c.text << '"';
}

class DecimalNumberTest : public ::testing::TestWithParam<DecimalCase>
{
};

// The organiser's decimal separator is the comma.
TEST_P(DecimalNumberTest, ReadsDecimalNumbersWithTheGivenSeparator)
{
    const DecimalCase c = GetParam();
    const auto value = numbers::tryStrToFloat(QString::fromUtf8(c.text), u',');
    // Presence is asserted first so that *c.value is only read when both sides hold a number;
    // EXPECT_DOUBLE_EQ then tolerates the rounding of values like 16.3.
    ASSERT_EQ(value.has_value(), c.value.has_value());
    if (value) {
        EXPECT_DOUBLE_EQ(*value, *c.value);
    }
}

// Only the comma separates decimals, so "16.30" is refused. An exponent is read, while infinity,
// NaN, an overflowing exponent and hexadecimal are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, DecimalNumberTest,
    ::testing::Values(DecimalCase{"16,30", 16.3}, DecimalCase{" 24,59 ", 24.59},
                      DecimalCase{"-1,5", -1.5}, DecimalCase{"+2", 2.0}, DecimalCase{"3,", 3.0},
                      DecimalCase{",5", 0.5}, DecimalCase{"1E3", 1000.0},
                      DecimalCase{"2,5e-1", 0.25}, DecimalCase{"16.30", {}},
                      DecimalCase{"1,2,3", {}}, DecimalCase{",", {}}, DecimalCase{"", {}},
                      DecimalCase{"1E", {}}, DecimalCase{"1e+", {}}, DecimalCase{"1 ,3", {}},
                      DecimalCase{"inf", {}}, DecimalCase{"nan", {}}, DecimalCase{"1e999", {}},
                      DecimalCase{"0x10", {}}, DecimalCase{"12abc", {}}));

TEST(NumberReaders, RefuseWithTheRunTimeLibrarysWording)
{
    EXPECT_EQ(numbers::strToInt(QStringLiteral(" -12 ")), -12);
    EXPECT_TRUE(failsWith<EConvertError>([] { numbers::strToInt(QStringLiteral("dodici")); },
                                         "'dodici' is not a valid integer value"));
    EXPECT_DOUBLE_EQ(numbers::strToFloat(QStringLiteral("0,25"), u','), 0.25);
    EXPECT_TRUE(failsWith<EConvertError>([] { numbers::strToFloat(QStringLiteral("1.5"), u','); },
                                         "'1.5' is not a valid floating point value"));
}

} // namespace
