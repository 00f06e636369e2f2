// The settings text rules: numbers, names, values, comments and the writer.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "cutviews.h"
#include "settings/initext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace {

using kelvra::test::CutViews;
using Number = std::optional<std::int32_t>;

// Bounds of the 32-bit result, used by the cases at both ends of the decimal range and by the hex
// pattern with only its top bit set.
constexpr std::int32_t Int32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t Int32Min = std::numeric_limits<std::int32_t>::min();

// One number case: the text given to ParseProfileInteger and the result it must give, where
// std::nullopt means the text is refused.
struct NumberCase {
    const char* name;
    std::string text;
    Number number;
};

// Prints only the case name, so a failing parameter is reported by name instead of by its raw
// bytes.
std::ostream& operator<<(std::ostream& out, const NumberCase& c) { return out << c.name; }

// Runs once for each NumberCase listed below.
class NumberRule : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberRule, ParsesValueText)
{
    // The whole text is checked first; then every cut view must give the same answer, and
    // cut.label names the cut that failed.
    EXPECT_EQ(kelvra::ParseProfileInteger(GetParam().text), GetParam().number);
    // A digit after the view's end would change every number it reached.
    for (const CutViews::Cut& cut : CutViews(GetParam().text, "9"))
        EXPECT_EQ(kelvra::ParseProfileInteger(cut.view), GetParam().number) << cut.label;
}

// Leading spaces are skipped, but a leading tab or a trailing space refuses the text. Hex takes a
// 0x, $ or bare x prefix and up to eight significant digits, read as a 32-bit pattern: 0XFFFFFFFF
// gives -1, -$FFFFFFFF negates that to 1, and $80000000 gives Int32Min. Leading zeros after the
// prefix are not counted, so 0x000000001F5 is 501, while nine significant digits are refused.
// Decimal must fit in 32 bits, so 2147483648 is refused but -2147483648 is accepted.
INSTANTIATE_TEST_SUITE_P(
    SettingsText, NumberRule,
    ::testing::Values(
        NumberCase{"Plain", "501", 501}, NumberCase{"LeadingSpaces", "  501", 501},
        NumberCase{"TrailingSpace", "501 ", std::nullopt},
        NumberCase{"LeadingTabIsNoBlank", "\t501", std::nullopt}, NumberCase{"PlusSign", "+501", 501},
        NumberCase{"Negative", "-20", -20}, NumberCase{"Zero", "0", 0},
        NumberCase{"LeadingZeros", "000501", 501}, NumberCase{"HexWith0x", "0x1F5", 501},
        NumberCase{"HexWithDollar", "$1F5", 501}, NumberCase{"HexWithLowerXAndDigits", "x1f5", 501},
        NumberCase{"HexWithUpperX", "X1F5", 501}, NumberCase{"HexAllOnesIsMinusOne", "0XFFFFFFFF", -1},
        NumberCase{"NegativeHex", "-0x10", -16}, NumberCase{"NegatedMinusOne", "-$FFFFFFFF", 1},
        NumberCase{"HexTopBitIsInt32Min", "$80000000", Int32Min},
        NumberCase{"HexNineDigits", "$FFFFFFFFF", std::nullopt},
        NumberCase{"HexNineDigitsMostlyZeros", "0x100000000", std::nullopt},
        NumberCase{"HexEightDigitsMostlyZeros", "0x10000000", 0x10000000},
        NumberCase{"HexCapitalA", "0xA", 10}, NumberCase{"HexSmallA", "0xa", 10},
        NumberCase{"HexCapitalF", "0XF", 15}, NumberCase{"HexSmallF", "0xf", 15},
        NumberCase{"HexCapitalGIsNoDigit", "0xG", std::nullopt},
        NumberCase{"HexSmallGIsNoDigit", "0xg", std::nullopt},
        NumberCase{"HexAtSignIsNoDigit", "0x@", std::nullopt},
        NumberCase{"HexBacktickIsNoDigit", "0x`", std::nullopt},
        NumberCase{"HexLeadingZerosNotCounted", "0x000000001F5", 501},
        NumberCase{"HexDigitsWithoutPrefix", "FFFFFFFFF", std::nullopt},
        NumberCase{"HexPrefixWithoutDigits", "0x", std::nullopt},
        NumberCase{"DollarWithoutDigits", "$", std::nullopt}, NumberCase{"HexBadDigit", "0x1G", std::nullopt},
        NumberCase{"SpaceAfterHexPrefix", "0x 1F", std::nullopt},
        NumberCase{"Int32Max", "2147483647", Int32Max},
        NumberCase{"AboveInt32Max", "2147483648", std::nullopt},
        NumberCase{"Int32Min", "-2147483648", Int32Min},
        NumberCase{"BelowInt32Min", "-2147483649", std::nullopt},
        NumberCase{"TwentyDigits", "99999999999999999999", std::nullopt},
        NumberCase{"DigitsThenLetters", "12abc", std::nullopt},
        NumberCase{"DecimalPoint", "5.0", std::nullopt}, NumberCase{"GroupingComma", "1,000", std::nullopt},
        NumberCase{"SpaceBetweenDigits", "5 0", std::nullopt}, NumberCase{"Empty", "", std::nullopt},
        NumberCase{"OnlySpaces", "   ", std::nullopt}, NumberCase{"SignOnly", "-", std::nullopt},
        NumberCase{"SpaceAfterSign", "- 5", std::nullopt}, NumberCase{"TwoSigns", "+-5", std::nullopt},
        NumberCase{"WordFalse", "false", std::nullopt}, NumberCase{"WordNo", "no", std::nullopt},
        NumberCase{"Two", "2", 2}, NumberCase{"MinusOne", "-1", -1}, NumberCase{"DigitNineLast", "199", 199},
        NumberCase{"DigitNineFirst", "901", 901}, NumberCase{"HexDigitNine", "0x19", 25},
        NumberCase{"ColonAfterNineIsNoDigit", "9:", std::nullopt}, NumberCase{"OnlyZeroBeforeCut", "0", 0}),
    kelvra::test::CaseName());

// One lookup case: the text searched and the value expected for key "Indul" under section "Def",
// or std::nullopt when nothing may be found.
struct FindCase {
    const char* name;
    std::string text;
    std::optional<std::string> value; // of key "Indul" in section "Def"
};

std::ostream& operator<<(std::ostream& out, const FindCase& c) { return out << c.name; }

// Runs once for each FindCase listed below.
class FindRule : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindRule, FindsValueOfKey)
{
    // Copies the found view into a std::string, so EXPECT_EQ compares contents against the case's
    // optional string.
    const auto find = [](std::string_view text) {
        const std::optional<std::string_view> found = kelvra::FindProfileValue(text, "Def", "Indul");
        return found ? std::optional<std::string>(std::string(*found)) : std::nullopt;
    };
    // The whole text is checked first; then every cut is checked against the same expected value.
    EXPECT_EQ(find(GetParam().text), GetParam().value);
    // Lines after the view's end would lengthen a value or add the key.
    for (const CutViews::Cut& cut : CutViews(GetParam().text, "9\r\n[Def]\r\nIndul=9\r\n"))
        EXPECT_EQ(find(cut.view), GetParam().value) << cut.label;
}

// Section and key names match with letter case and surrounding blanks ignored. A value is trimmed,
// and one matching pair of double or single quotes is removed; an unmatched or mixed quote stays.
// A semicolon starts a comment only at the start of a line, so "5 ; five" is the whole value. Only
// the first section with the name is searched, so in FirstSectionWins the key under the second
// [def] is not found. LF, CR LF and a lone CR each end a line, and a leading byte order mark is
// skipped.
INSTANTIATE_TEST_SUITE_P(
    SettingsText, FindRule,
    ::testing::Values(FindCase{"Plain", "[Def]\nIndul=501\n", "501"},
                      FindCase{"NamesIgnoreLetterCase", "[dEF]\nINDUL=5\n", "5"},
                      FindCase{"BlanksAroundKeyEqualsAndValue", "[Def]\n  Indul \t=  5 \t\n", "5"},
                      FindCase{"BlanksAroundSectionName", "  [ Def ]  \nIndul=5\n", "5"},
                      FindCase{"TextAfterSectionHeader", "[Def] ; scores\nIndul=5\n", "5"},
                      FindCase{"DoubleQuotesRemoved", "[Def]\nIndul=\" 5 \"\n", " 5 "},
                      FindCase{"SingleQuotesRemoved", "[Def]\nIndul='7'\n", "7"},
                      FindCase{"UnmatchedQuoteKept", "[Def]\nIndul=\"7\n", "\"7"},
                      FindCase{"MixedQuotesKept", "[Def]\nIndul=\"7'\n", "\"7'"},
                      FindCase{"EmptyValue", "[Def]\nIndul=\n", ""},
                      FindCase{"EqualsSignInValue", "[Def]\nIndul=a=b\n", "a=b"},
                      FindCase{"SemicolonInValueIsText", "[Def]\nIndul=5 ; five\n", "5 ; five"},
                      FindCase{"CommentedKeySkipped", "[Def]\n;Indul=5\n  ; Indul=6\nIndul=7\n", "7"},
                      FindCase{"LineWithoutEqualsSkipped", "[Def]\nIndul\nIndul=5\n", "5"},
                      FindCase{"FirstKeyWins", "[Def]\nIndul=5\nindul=6\n", "5"},
                      FindCase{"FirstSectionWins", "[Def]\nX=1\n[def]\nIndul=6\n", std::nullopt},
                      FindCase{"KeyInOtherSection", "[Other]\nIndul=5\n[Def]\nX=1\n", std::nullopt},
                      FindCase{"KeyBeforeAnySection", "Indul=5\n[Def]\n", std::nullopt},
                      FindCase{"UnclosedHeaderOpensNoSection", "[Def\nIndul=5\n", std::nullopt},
                      FindCase{"UnclosedHeaderInsideSection", "[Def]\n[Oops\nIndul=5\n", "5"},
                      FindCase{"CrlfLineEnds", "[Def]\r\nIndul=5\r\n", "5"},
                      FindCase{"MixedLineEnds", "[Def]\nX=1\r\nIndul=5\r\n", "5"},
                      FindCase{"NoFinalLineEnd", "[Def]\nIndul=5", "5"},
                      FindCase{"ByteOrderMarkSkipped", "\xEF\xBB\xBF[Def]\nIndul=5\n", "5"},
                      FindCase{"LoneCarriageReturnEndsLine", "[Def]\rIndul=5\n", "5"},
                      FindCase{"OnlyCarriageReturns", "[Def]\rIndul=301\rKellKiszallo=0\r", "301"},
                      FindCase{"CarriageReturnEndsKeyValue", "[Def]\rIndul=5\rX=1", "5"},
                      FindCase{"CrThenCrlfIsBlankLine", "[Def]\r\r\nIndul=5\r\n", "5"},
                      FindCase{"SectionDifferingInFirstLetter", "[Ref]\nIndul=5\n", std::nullopt},
                      FindCase{"KeyDifferingInFirstLetter", "[Def]\nEndul=5\n", std::nullopt},
                      FindCase{"SectionDifferingInLastLetter", "[Dea]\nIndul=5\n", std::nullopt},
                      FindCase{"KeyDifferingInLastLetter", "[Def]\nIndum=5\n", std::nullopt},
                      FindCase{"EmptyDoubleQuotes", "[Def]\nIndul=\"\"\n", ""},
                      FindCase{"EmptySingleQuotes", "[Def]\nIndul=''\n", ""},
                      FindCase{"LoneQuoteKept", "[Def]\nIndul=\"\n", "\""},
                      FindCase{"DelInValueKept", "[Def]\nIndul=5\x7F\n", "5\x7F"},
                      FindCase{"DelInKeyNameIsOtherKey", "[Def]\nIndul\x7F=5\n", std::nullopt},
                      FindCase{"EmptyText", "", std::nullopt},
                      FindCase{"SectionWithoutKey", "[Def]\n", std::nullopt},
                      FindCase{"BlankOnlyLineBeforeKey", "[Def]\n \t\v\f\nIndul=5\n", "5"},
                      FindCase{"CutInsideSectionHeader", "[Def", std::nullopt},
                      FindCase{"CutAfterLoneCarriageReturn", "[Def]\rIndul=5\r", "5"}),
    kelvra::test::CaseName());

// One write case: the text before, the key set to value under section "Def", and the exact text
// expected after.
struct SetCase {
    const char* name;
    std::string before;
    std::string key;
    std::string value;
    std::string after;
};

std::ostream& operator<<(std::ostream& out, const SetCase& c) { return out << c.name; }

// Runs once for each SetCase listed below.
class SetRule : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetRule, ChangesOnlyThatKey)
{
    const SetCase& c = GetParam();
    // The last argument is the line end used only when the text has none of its own. In
    // EmptyTextGetsSection it gives "[Def]\nIndul=501\n", while KeyAddedWithFileCrlf adds the key
    // with the file's CR LF instead.
    const std::string after = kelvra::SetProfileValue(c.before, "Def", c.key, c.value, "\n");
    EXPECT_EQ(after, c.after);
    // A line end or lines after the view's end would change what is kept and where the key goes.
    for (const CutViews::Cut& cut : CutViews(c.before, "\n9\r\n[Def]\r\nIndul=9\r\n"))
        EXPECT_EQ(kelvra::SetProfileValue(cut.view, "Def", c.key, c.value, "\n"), c.after) << cut.label;
    // Reading the written text back with FindProfileValue must give exactly the value that was
    // set, so every accepted write round-trips through the reader.
    const std::optional<std::string_view> read = kelvra::FindProfileValue(after, "Def", c.key);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, c.value);
}

// An existing key keeps the case of its name and the blanks around its value; only the value,
// quotes included, is replaced. Only the first key in the first matching section changes. A
// missing key goes right after that section's last non-blank line, so blank lines and the next
// header stay below it; an unterminated last line gets a line end first. A missing section is
// appended at the end. New lines use the file's first line end, but in
// KeyAddedWithCrBeforeLfLineKeepsThatLine a lone CR before the following LF would join it, so the
// new line ends in CR LF and the blank line stays.
INSTANTIATE_TEST_SUITE_P(
    SettingsText, SetRule,
    ::testing::Values(
        SetCase{"EmptyTextGetsSection", "", "Indul", "501", "[Def]\nIndul=501\n"},
        SetCase{"ValueReplacedBetweenBlanks", "[Def]\n Indul = 7 \t\n", "Indul", "501",
                "[Def]\n Indul = 501 \t\n"},
        SetCase{"EmptyValueFilled", "[Def]\nIndul=\nX=1\n", "Indul", "501", "[Def]\nIndul=501\nX=1\n"},
        SetCase{"QuotesReplaced", "[Def]\nIndul = '7'\n", "Indul", "501", "[Def]\nIndul = 501\n"},
        SetCase{"KeyNameKeepsItsCase", "[DEF]\nindul=7\n", "Indul", "501", "[DEF]\nindul=501\n"},
        SetCase{"OnlyFirstKeyChanged", "[Def]\nIndul=7\nIndul=8\n", "Indul", "501",
                "[Def]\nIndul=501\nIndul=8\n"},
        SetCase{"OnlyFirstSectionChanged", "[Def]\nX=1\n\n[Def]\nIndul=8\n", "Indul", "501",
                "[Def]\nX=1\nIndul=501\n\n[Def]\nIndul=8\n"},
        SetCase{"KeyAddedBeforeBlankLines", "[Def]\nX=1\n\n\n[Next]\n", "Indul", "501",
                "[Def]\nX=1\nIndul=501\n\n\n[Next]\n"},
        SetCase{"KeyAddedAfterComment", "[Def]\nX=1\n; note\n[Next]\n", "Indul", "501",
                "[Def]\nX=1\n; note\nIndul=501\n[Next]\n"},
        SetCase{"KeyAddedUnderEmptySection", "[Def]\n\n[Next]\n", "Indul", "501",
                "[Def]\nIndul=501\n\n[Next]\n"},
        SetCase{"KeyAddedAfterLastLineWithoutEnd", "[Def]\nX=1", "Indul", "501", "[Def]\nX=1\nIndul=501\n"},
        SetCase{"KeyAddedWithFileCrlf", "[Def]\r\nX=1\r\n", "Indul", "501", "[Def]\r\nX=1\r\nIndul=501\r\n"},
        SetCase{"LineEndOfKeyLineKept", "[Def]\nIndul=7", "Indul", "501", "[Def]\nIndul=501"},
        SetCase{"SectionAddedWithFileCrlf", "[A]\r\nX=1", "Indul", "501",
                "[A]\r\nX=1\r\n[Def]\r\nIndul=501\r\n"},
        SetCase{"CommentedKeyNotChanged", "[Def]\n;Indul=7\n", "Indul", "501",
                "[Def]\n;Indul=7\nIndul=501\n"},
        SetCase{"KeyOfOtherSectionNotChanged", "[A]\nIndul=7\n", "Indul", "501",
                "[A]\nIndul=7\n[Def]\nIndul=501\n"},
        SetCase{"ByteOrderMarkKept", "\xEF\xBB\xBF[Def]\nIndul=7\n", "Indul", "501",
                "\xEF\xBB\xBF[Def]\nIndul=501\n"},
        SetCase{"OnlyByteOrderMark", "\xEF\xBB\xBF", "Indul", "501", "\xEF\xBB\xBF[Def]\nIndul=501\n"},
        SetCase{"KeyReplacedWithCrLineEnds", "[Def]\rIndul=7\rX=1\r", "Indul", "501",
                "[Def]\rIndul=501\rX=1\r"},
        SetCase{"KeyAddedWithFileCr", "[Def]\rX=1\r", "Indul", "501", "[Def]\rX=1\rIndul=501\r"},
        SetCase{"KeyAddedAfterLastLineWithoutEndCr", "[Def]\rX=1", "Indul", "501", "[Def]\rX=1\rIndul=501\r"},
        SetCase{"SectionAddedWithFileCr", "[A]\rX=1\r", "Indul", "501", "[A]\rX=1\r[Def]\rIndul=501\r"},
        SetCase{"KeyAddedWithCrBeforeLfLineKeepsThatLine", "[Def]\rX=1\n\n[A]\n", "Indul", "501",
                "[Def]\rX=1\nIndul=501\r\n\n[A]\n"},
        SetCase{"SectionAddedAfterFinalCr", "[A]\rX=1\r\r", "Indul", "501", "[A]\rX=1\r\r[Def]\rIndul=501\r"},
        SetCase{"EmptyDoubleQuotesReplaced", "[Def]\nIndul=\"\"\n", "Indul", "501", "[Def]\nIndul=501\n"},
        SetCase{"EmptySingleQuotesReplaced", "[Def]\nIndul=''\n", "Indul", "501", "[Def]\nIndul=501\n"},
        SetCase{"KeyWithFirstLetterChangedIsOtherKey", "[Def]\nEndul=7\n", "Indul", "501",
                "[Def]\nEndul=7\nIndul=501\n"},
        SetCase{"SectionWithFirstLetterChangedIsOtherSection", "[Ref]\nIndul=7\n", "Indul", "501",
                "[Ref]\nIndul=7\n[Def]\nIndul=501\n"},
        SetCase{"KeyAddedBeforeBlankOnlyLine", "[Def]\nX=1\n \t\v\f\n[Next]\n", "Indul", "501",
                "[Def]\nX=1\nIndul=501\n \t\v\f\n[Next]\n"},
        SetCase{"TextStartingWithCrlfKeepsCrlf", "\r\n[Def]\r\nX=1", "Indul", "501",
                "\r\n[Def]\r\nX=1\r\nIndul=501\r\n"},
        SetCase{"OnlyLineEndIsTheLastKeepsCrlf", "[Def]\r\n", "Indul", "501", "[Def]\r\nIndul=501\r\n"},
        SetCase{"SectionAddedAfterOnlyLineEndAtTheEnd", "[A]\r\n", "Indul", "501",
                "[A]\r\n[Def]\r\nIndul=501\r\n"},
        SetCase{"InnerSpacesInKeyAndValue", "[Def]\n", "Kell Kiszallo", "a b", "[Def]\nKell Kiszallo=a b\n"},
        SetCase{"KeyAddedAfterTextCutAfterLoneCr", "[Def]\rX=1\r", "Indul", "501", "[Def]\rX=1\rIndul=501\r"},
        SetCase{"OtherBytesKept", "\x01\xFF junk\n[Def]\nIndul=7\n\xC3\xA9=\xC3\xA1\n", "Indul", "-1",
                "\x01\xFF junk\n[Def]\nIndul=-1\n\xC3\xA9=\xC3\xA1\n"}),
    kelvra::test::CaseName());

// One line-end case: the text, the fallback line end, and the line end that ProfileLineEnd must
// pick.
struct LineEndCase {
    const char* name;
    std::string text;
    std::string fallback;
    std::string lineEnd;
};

std::ostream& operator<<(std::ostream& out, const LineEndCase& c) { return out << c.name; }

// Runs once for each LineEndCase listed below.
class NewLineEnd : public ::testing::TestWithParam<LineEndCase> {};

TEST_P(NewLineEnd, FollowsTheFirstLine)
{
    const LineEndCase& c = GetParam();
    // The first line end in the text decides, whatever follows it. "a\r\nb\n" gives CR LF, and
    // "a\nb\r\n" gives LF. A lone CR counts as a line end of its own. Only text with no line end
    // at all takes the fallback.
    EXPECT_EQ(kelvra::ProfileLineEnd(c.text, c.fallback), c.lineEnd);
    // An LF after the view's end would turn a lone CR at its end into CR LF.
    for (const CutViews::Cut& cut : CutViews(c.text, "\n"))
        EXPECT_EQ(kelvra::ProfileLineEnd(cut.view, c.fallback), c.lineEnd) << cut.label;
}

// OnlyACrlf and TextStartingWithCrlf show that a line end at the very start of the text still
// decides.
INSTANTIATE_TEST_SUITE_P(SettingsText, NewLineEnd,
                         ::testing::Values(LineEndCase{"FirstLineCrlf", "a\r\nb\n", "\n", "\r\n"},
                                           LineEndCase{"FirstLineLf", "a\nb\r\n", "\r\n", "\n"},
                                           LineEndCase{"NoLineEndTakesFallback", "a", "\r\n", "\r\n"},
                                           LineEndCase{"EmptyTakesFallback", "", "\n", "\n"},
                                           LineEndCase{"FirstLineLoneCr", "a\rb\r\n", "\n", "\r"},
                                           LineEndCase{"LoneCrAtTheEnd", "a\r", "\r\n", "\r"},
                                           LineEndCase{"TextStartingWithCrlf", "\r\n[Def]", "\n", "\r\n"},
                                           LineEndCase{"TextStartingWithLf", "\n[Def]\r\n", "\r\n", "\n"},
                                           LineEndCase{"OnlyLineEndIsTheLast", "[Def]\r\n", "\n", "\r\n"},
                                           LineEndCase{"OnlyACrlf", "\r\n", "\n", "\r\n"},
                                           LineEndCase{"OnlyALoneCr", "\r", "\n", "\r"}),
                         kelvra::test::CaseName());

// One classification case: a single line and the kind, name and value ClassifyProfileLine must
// report; lines that are neither sections nor keys carry an empty name and value.
struct ClassifyCase {
    const char* name;
    std::string line;
    kelvra::ProfileLineKind kind;
    std::string lineName;
    std::string value;
};

std::ostream& operator<<(std::ostream& out, const ClassifyCase& c) { return out << c.name; }

// Runs once for each ClassifyCase listed below.
class LineKind : public ::testing::TestWithParam<ClassifyCase> {};

TEST_P(LineKind, ClassifiesOneLine)
{
    const ClassifyCase& c = GetParam();
    // Checks all three fields of one classification; the label tells whether the whole line or a
    // cut failed.
    const auto check = [&](std::string_view line, const char* label) {
        const kelvra::ProfileLine classified = kelvra::ClassifyProfileLine(line);
        EXPECT_EQ(classified.kind, c.kind) << label;
        EXPECT_EQ(classified.name, c.lineName) << label;
        EXPECT_EQ(classified.value, c.value) << label;
    };
    check(c.line, "whole text");
    // A closing bracket or more value after the view's end would change the line.
    for (const CutViews::Cut& cut : CutViews(c.line, "]=9 "))
        check(cut.view, cut.label);
}

using Kind = kelvra::ProfileLineKind;

// Blank means only space, tab, vertical tab, form feed and CR, so a lone unit separator byte is
// Other. A section name is trimmed, and text after its closing bracket is ignored. A key keeps
// inner spaces in both its name and its value. A header without its closing bracket, or a line
// without an equals sign, is Other. A value cut inside a quote keeps the quote.
INSTANTIATE_TEST_SUITE_P(
    SettingsText, LineKind,
    ::testing::Values(ClassifyCase{"EmptyIsBlank", "", Kind::Blank, "", ""},
                      ClassifyCase{"BlankOnlyIsBlank", " \t\v\f\r", Kind::Blank, "", ""},
                      ClassifyCase{"UnitSeparatorIsNoBlank", "\x1F", Kind::Other, "", ""},
                      ClassifyCase{"Section", " [ Def ] x", Kind::Section, "Def", ""},
                      ClassifyCase{"CutBeforeClosingBracket", "[Def", Kind::Other, "", ""},
                      ClassifyCase{"Comment", " ;Indul=5", Kind::Comment, "", ""},
                      ClassifyCase{"KeyWithInnerSpaces", " Kell Kiszallo = a b ", Kind::Key, "Kell Kiszallo",
                                   "a b"},
                      ClassifyCase{"CutAfterEqualsSign", "Indul=", Kind::Key, "Indul", ""},
                      ClassifyCase{"CutInsideQuotes", "Indul=\"5", Kind::Key, "Indul", "\"5"},
                      ClassifyCase{"CutBeforeEqualsSign", "Indul", Kind::Other, "", ""}),
    kelvra::test::CaseName());

// One validity case: a text, and whether it may be written as a section or key name and as a
// value.
struct ValidityCase {
    const char* name;
    std::string text;
    bool validName;
    bool validValue;
};

std::ostream& operator<<(std::ostream& out, const ValidityCase& c) { return out << c.name; }

// Runs once for each ValidityCase listed below.
class WritableText : public ::testing::TestWithParam<ValidityCase> {};

TEST_P(WritableText, DecidesWhatCanBeWrittenAndReadBack)
{
    const ValidityCase& c = GetParam();
    // Both checks run on the same text because names and values are refused for different things:
    // "a=b" is a valid value but not a valid name, while "\"a\"" is a valid name but not a valid
    // value.
    EXPECT_EQ(kelvra::IsValidProfileName(c.text), c.validName);
    EXPECT_EQ(kelvra::IsValidProfileValue(c.text), c.validValue);
    // A blank after the view's end would make a valid text look invalid.
    for (const CutViews::Cut& cut : CutViews(c.text, " ")) {
        EXPECT_EQ(kelvra::IsValidProfileName(cut.view), c.validName) << cut.label;
        EXPECT_EQ(kelvra::IsValidProfileValue(cut.view), c.validValue) << cut.label;
    }
}

// A name must be non-empty, with no blank at either end and no equals sign, semicolon or bracket.
// A value may be empty but must not be wrapped in a matching pair of quotes, since the reader
// would strip them. Both refuse DEL and the unit separator byte, and both accept the non-ASCII
// bytes case and a single unmatched quote.
INSTANTIATE_TEST_SUITE_P(
    SettingsText, WritableText,
    ::testing::Values(
        ValidityCase{"Plain", "Indul", true, true}, ValidityCase{"InnerSpace", "Kell Kiszallo", true, true},
        ValidityCase{"UnitSeparatorInside", "Kell\x1FKiszallo", false, false},
        ValidityCase{"UnitSeparatorAtTheEnd", "Indul\x1F", false, false},
        ValidityCase{"Tilde", "~", true, true}, ValidityCase{"Del", "\x7F", false, false},
        ValidityCase{"NonAsciiBytes", "\xC3\xA9\xFF", true, true}, ValidityCase{"Empty", "", false, true},
        ValidityCase{"LeadingSpace", " Indul", false, false},
        ValidityCase{"TrailingSpace", "Indul ", false, false}, ValidityCase{"EqualsSign", "a=b", false, true},
        ValidityCase{"Semicolon", "a;b", false, true}, ValidityCase{"Brackets", "[a]", false, true},
        ValidityCase{"Quoted", "\"a\"", true, false}, ValidityCase{"OneQuote", "\"a", true, true}),
    kelvra::test::CaseName());

// One refused write: the section, key and value passed to SetProfileValue, at least one of which
// breaks the rules above.
struct BadNameCase {
    const char* name;
    std::string section;
    std::string key;
    std::string value;
};

std::ostream& operator<<(std::ostream& out, const BadNameCase& c) { return out << c.name; }

// Runs once for each BadNameCase listed below.
class RefusedWrite : public ::testing::TestWithParam<BadNameCase> {};

TEST_P(RefusedWrite, ThrowsForTextThatWouldNotReadBack)
{
    const BadNameCase& c = GetParam();
    // The cast discards the returned text; the test only requires that the call throws
    // std::invalid_argument instead of writing a line that would not read back.
    EXPECT_THROW(static_cast<void>(kelvra::SetProfileValue("[Def]\n", c.section, c.key, c.value)),
                 std::invalid_argument);
}

// A line end in a key or value, whether LF or a lone CR, would start a new line on reading, so
// "1\n[X]" would open a section [X]. The other cases follow the validity rules above.
INSTANTIATE_TEST_SUITE_P(SettingsText, RefusedWrite,
                         ::testing::Values(BadNameCase{"EmptyKey", "Def", "", "1"},
                                           BadNameCase{"EmptySection", "", "Indul", "1"},
                                           BadNameCase{"EqualsInKey", "Def", "a=b", "1"},
                                           BadNameCase{"BracketInSection", "De]f", "Indul", "1"},
                                           BadNameCase{"SemicolonStartsKey", "Def", ";Indul", "1"},
                                           BadNameCase{"LineEndInKey", "Def", "In\ndul", "1"},
                                           BadNameCase{"BlankAroundKey", "Def", " Indul", "1"},
                                           BadNameCase{"LineEndInValue", "Def", "Indul", "1\n[X]"},
                                           BadNameCase{"BlankAroundValue", "Def", "Indul", "1 "},
                                           BadNameCase{"QuotedValue", "Def", "Indul", "\"1\""},
                                           BadNameCase{"EmptyQuotedValue", "Def", "Indul", "\"\""},
                                           BadNameCase{"EmptySingleQuotedValue", "Def", "Indul", "''"},
                                           BadNameCase{"CarriageReturnInValue", "Def", "Indul", "1\r[X]"},
                                           BadNameCase{"DelInKey", "Def",
                                                       "In\x7F"
                                                       "dul",
                                                       "1"},
                                           BadNameCase{"DelInSection",
                                                       "De\x7F"
                                                       "f",
                                                       "Indul", "1"},
                                           BadNameCase{"DelInValue", "Def", "Indul", "1\x7F"},
                                           BadNameCase{"UnitSeparatorInKey", "Def", "Kell\x1FKiszallo", "1"},
                                           BadNameCase{"UnitSeparatorInSection",
                                                       "D\x1F"
                                                       "ef",
                                                       "Indul", "1"},
                                           BadNameCase{"UnitSeparatorInValue", "Def", "Indul", "1\x1F"}),
                         kelvra::test::CaseName());

} // namespace
