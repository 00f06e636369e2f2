// Typed text and field values to numbers and texts, row by row.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "startup/seged.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>

namespace {

using kelvra::FieldValue;

// One row: typed is the text as entered, filtered is what NumericChars keeps of it, and value is
// what TextToInt makes of it.
struct TypedCase {
    const char* name;
    std::string typed;
    std::string filtered;
    std::int32_t value;
};

std::ostream& operator<<(std::ostream& out, const TypedCase& c) { return out << c.name; }

class TypedText : public ::testing::TestWithParam<TypedCase> {};

// The rows show TextToInt giving the filtered text's value only when that text is a whole number
// within int32, and 0 otherwise: "12.5" keeps its point and gives 0, and "2147483648" gives 0.
TEST_P(TypedText, FiltersAndConverts)
{
    const TypedCase& c = GetParam();
    EXPECT_EQ(kelvra::NumericChars(c.typed), c.filtered);
    EXPECT_EQ(kelvra::TextToInt(c.typed), c.value);
}

// Read from the rows: a minus survives only when nothing but blanks comes before it (" -5" gives
// "-5", while "a-5" and "!-5" give "5"). Later minus signs, plus signs, letters and inner blanks
// drop out ("1-2" gives "12"). The first point or comma stays and a second one is dropped ("1,2.3"
// gives "1,23"). Control bytes and NUL count as blanks, but the bytes of a no-break space do not.
INSTANTIATE_TEST_SUITE_P(
    Conversions, TypedText,
    ::testing::Values(
        TypedCase{"Empty", "", "", 0}, TypedCase{"PlainNumber", "60", "60", 60},
        TypedCase{"BlanksAround", " 180 ", "180", 180},
        TypedCase{"LettersBetweenDigits", "1a8x0", "180", 180},
        TypedCase{"InnerBlanksAndLetters", "3 x 60", "360", 360},
        TypedCase{"GroupedWithBlank", "1 000", "1000", 1000}, TypedCase{"LeadingZeros", "007", "007", 7},
        TypedCase{"Negative", "-20", "-20", -20}, TypedCase{"NegativeAfterBlanks", "  -20", "-20", -20},
        TypedCase{"MinusThenBlank", "- 20", "-20", -20}, TypedCase{"DoubleMinus", "--5", "-5", -5},
        TypedCase{"TrailingMinus", "5-", "5", 5}, TypedCase{"LetterBeforeMinus", "a-5", "5", 5},
        TypedCase{"InnerMinus", "1-2", "12", 12}, TypedCase{"NegativeWithInnerMinus", "-1-2", "-12", -12},
        TypedCase{"PlusSign", "+5", "5", 5}, TypedCase{"LoneMinus", "-", "-", 0},
        TypedCase{"MinusZero", "-0", "-0", 0}, TypedCase{"Decimals", "12.5", "12.5", 0},
        TypedCase{"SecondSeparatorDropped", "1,2.3", "1,23", 0}, TypedCase{"SeparatorFirst", ".5", ".5", 0},
        TypedCase{"HexPrefix", "0x1F", "01", 1}, TypedCase{"DollarHex", "$FF", "", 0},
        TypedCase{"Letters", "abc", "", 0}, TypedCase{"Int32Max", "2147483647", "2147483647", 2147483647},
        TypedCase{"AboveInt32Max", "2147483648", "2147483648", 0},
        TypedCase{"Int32Min", "-2147483648", "-2147483648", std::numeric_limits<std::int32_t>::min()},
        TypedCase{"BelowInt32Min", "-2147483649", "-2147483649", 0},
        TypedCase{"ManyDigits", "99999999999", "99999999999", 0},
        TypedCase{"TabBeforeCrLfAfter", "\t-7\r\n", "-7", -7},
        TypedCase{"NoBreakSpaceIsNotBlank", "\xA0-5", "5", 5},
        TypedCase{"NoBreakSpaceInUtf8IsNotBlank", "\xC2\xA0-5", "5", 5},
        TypedCase{"ControlCharactersAreBlanks", "\x01\x1F 42 \x7F", "42", 42},
        TypedCase{"InnerTabDropped", "4\t2", "42", 42}, TypedCase{"BangBeforeMinusIsNotBlank", "!-5", "5", 5},
        TypedCase{"SpaceBeforeMinusIsBlank", " -5", "-5", -5}, TypedCase{"CommaAfterDigits", "12,", "12,", 0},
        TypedCase{"OnlyBlanks", " \t\r\n", "", 0},
        TypedCase{"NulIsBlank",
                  std::string("\0"
                              "9",
                              2),
                  "9", 9}),
    kelvra::test::CaseName());

// An empty FieldValue gives the default, while a held 0 stays 0 rather than being read as empty.
TEST(VarToIntDef, EmptyGivesDefaultAndValuesPassThrough)
{
    EXPECT_EQ(kelvra::VarToIntDef(FieldValue{}, 0), 0);
    EXPECT_EQ(kelvra::VarToIntDef(FieldValue{}, 501), 501);
    EXPECT_EQ(kelvra::VarToIntDef(FieldValue{0}, 501), 0);
    EXPECT_EQ(kelvra::VarToIntDef(FieldValue{140}, 0), 140);
    EXPECT_EQ(kelvra::VarToIntDef(FieldValue{-20}, 0), -20);
}

// Empty is written as "0", and held values are written in decimal with a minus sign, the int32
// limits included.
TEST(VarToIntText, DecimalTextAndZeroForEmpty)
{
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{}), "0");
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{501}), "501");
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{-20}), "-20");
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{0}), "0");
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{std::numeric_limits<std::int32_t>::min()}), "-2147483648");
    EXPECT_EQ(kelvra::VarToIntText(FieldValue{std::numeric_limits<std::int32_t>::max()}), "2147483647");
}

// The flag picks the second argument when true and the third when false, and an empty pick stays
// empty instead of turning into 0.
TEST(VarIif, ChoosesByFlagAndCopiesEmpty)
{
    EXPECT_EQ(kelvra::VarIif(true, FieldValue{501}, FieldValue{140}), FieldValue{501});
    EXPECT_EQ(kelvra::VarIif(false, FieldValue{501}, FieldValue{140}), FieldValue{140});
    EXPECT_EQ(kelvra::VarIif(false, FieldValue{501}, FieldValue{}), FieldValue{});
    EXPECT_EQ(kelvra::VarIif(true, FieldValue{}, FieldValue{140}), FieldValue{});
}

// Writing each boundary with VarToIntText and reading it back with TextToInt must give the same
// number, so the minimum's "-2147483648" must not be refused as out of range.
TEST(TextToInt, RoundTripsEveryBoundaryThroughVarToIntText)
{
    for (const std::int32_t n : {std::numeric_limits<std::int32_t>::min(), -1, 0, 1, 180, 181,
                                 std::numeric_limits<std::int32_t>::max()})
        EXPECT_EQ(kelvra::TextToInt(kelvra::VarToIntText(n)), n) << n;
}

} // namespace
