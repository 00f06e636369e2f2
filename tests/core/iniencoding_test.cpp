// Settings files in UTF-16: what the text rules see, and the same bytes back.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "cutviews.h"
#include "settings/iniencoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>

namespace {

using kelvra::ProfileEncoding;
using kelvra::test::CutViews;

// Each int from 0 to 255 becomes the byte of that value, so rows can spell marks and high bytes
// number by number.
std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

// ASCII text as UTF-16 without a byte-order mark.
std::string Utf16WithoutMark(std::string_view ascii, bool bigEndian)
{
    // Each character becomes a two-byte unit, with its NUL after it in little-endian order and
    // before it in big-endian order: "[A" becomes '[', 0, 'A', 0 or 0, '[', 0, 'A'.
    std::string bytes;
    for (const char ch : ascii)
        bytes += bigEndian ? std::string{'\0', ch} : std::string{ch, '\0'};
    return bytes;
}

// 18 bytes, which widen to 36; the rows without a mark use them in both byte orders.
const std::string Lines = "[Def]\r\nIndul=301\r\n";
// Its 34 bytes of lines fill 17 of the 49 even offsets, under half, so the NULs that fill 32 of
// the 49 odd offsets do not make it UTF-16.
const std::string LinesThenNuls = "[Def]\r\nIndul=301\r\nKellKiszallo=1\r\n" + std::string(64, '\0');
// Its letters fill less than half of the even offsets.
const std::string Utf16LeWithoutMarkThenNuls = Utf16WithoutMark(Lines, false) + std::string(36, '\0');

// One row: bytes is the file as stored, DecodeProfileFile must report encoding and text, and for
// any encoding but Unwritable EncodeProfileFile(text, encoding) must give bytes again.
struct EncodingCase {
    const char* name;
    std::string bytes;
    ProfileEncoding encoding;
    std::string text;
};

// gtest prints a failing row with this, so the message names the row instead of dumping its bytes.
std::ostream& operator<<(std::ostream& out, const EncodingCase& c) { return out << c.name; }

// Worked through the rows without a mark: in "a\0b\0\0\0" NULs fill all 3 odd offsets and other
// bytes fill 2 of the 3 even ones, so the file is Unwritable. In "a\0\0\0" other bytes fill only 1
// of 2 even offsets, so it stays 8-bit. In the 72 bytes of Utf16LeWithoutMarkThenNuls, the 18
// characters sit in 18 of the 36 even offsets, exactly half, so it stays 8-bit too.
class FileEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FileEncoding, DecodesAndGivesTheSameBytesBack)
{
    const EncodingCase& c = GetParam();
    // check reads a view and writes its result straight back, so a row passes only when reading
    // and writing round-trip byte for byte, marks included.
    const auto check = [&](std::string_view bytes, const char* label) {
        const kelvra::DecodedProfileFile decoded = kelvra::DecodeProfileFile(bytes);
        EXPECT_EQ(decoded.encoding, c.encoding) << label;
        EXPECT_EQ(decoded.text, c.text) << label;
        // The writer gets the encoding the reader reported, not the row's, so reading and writing
        // are checked as a pair.
        const std::optional<std::string> back = kelvra::EncodeProfileFile(decoded.text, decoded.encoding);
        if (c.encoding == ProfileEncoding::Unwritable) {
            EXPECT_FALSE(back.has_value()) << label;
        } else {
            // ASSERT_TRUE inside the lambda returns only from the lambda, so the remaining views
            // are still checked after a failure.
            ASSERT_TRUE(back.has_value()) << label;
            EXPECT_EQ(*back, c.bytes) << label;
        }
        if (back) {
            // The encoder, too, stops at the end of the text it is given.
            for (const CutViews::Cut& cut : CutViews(decoded.text, "\x80\xBF"))
                EXPECT_EQ(kelvra::EncodeProfileFile(cut.view, decoded.encoding), back)
                    << label << ", " << cut.label;
        }
    };
    // The bytes themselves come first; the moving variants and the cut views are then held to the
    // same result.
    check(c.bytes, "whole file");
    // The bytes taken over rather than copied give the same.
    kelvra::DecodedProfileFile moved = kelvra::DecodeProfileFileMoving(std::string(c.bytes));
    // DecodeProfileFileMoving gets its own copy as an rvalue, so c.bytes stays intact for the cut
    // views below.
    EXPECT_EQ(moved.encoding, c.encoding) << "bytes taken over";
    EXPECT_EQ(moved.text, c.text) << "bytes taken over";
    // The moving encoder is compared with the copying one rather than with c.bytes, so Unwritable
    // rows need both encoders to give no value.
    EXPECT_EQ(kelvra::EncodeProfileFileMoving(std::move(moved.text), moved.encoding),
              kelvra::EncodeProfileFile(c.text, c.encoding))
        << "text taken over";
    // A low surrogate after the view's end would pair with a high one at its
    // end; a NUL would make the file look like UTF-16 without a mark.
    for (const CutViews::Cut& cut : CutViews(c.bytes, std::string("\x00\xDC\x00\x00", 4)))
        check(cut.view, cut.label);
}

// A file starting FF FE is UTF-16 little-endian and one starting FE FF is big-endian. The
// exceptions are FF FE followed by two NULs and a file starting 00 00 FE FF, which are read as
// UTF-32 marks and are Unwritable, with the bytes kept as the text. A UTF-8 mark stays in 8-bit
// text. After a UTF-16 mark, an odd trailing byte makes the file Unwritable with the whole units
// decoded ("a"). NULs are kept, and a surrogate without its pair is kept as its own three-byte
// sequence.
INSTANTIATE_TEST_SUITE_P(
    SettingsEncoding, FileEncoding,
    ::testing::Values(
        EncodingCase{"EightBit", "[Def]\r\nIndul=1\r\n", ProfileEncoding::EightBit, "[Def]\r\nIndul=1\r\n"},
        EncodingCase{"Utf8MarkStaysInText", "\xEF\xBB\xBF[A]", ProfileEncoding::EightBit, "\xEF\xBB\xBF[A]"},
        EncodingCase{"EightBitOtherBytesKept", "\xE9\xFF\x01", ProfileEncoding::EightBit, "\xE9\xFF\x01"},
        EncodingCase{"Empty", "", ProfileEncoding::EightBit, ""},
        EncodingCase{"Utf16LeAscii", Bytes({0xFF, 0xFE, '[', 0, 'A', 0, ']', 0, '\r', 0, '\n', 0}),
                     ProfileEncoding::Utf16Le, "[A]\r\n"},
        EncodingCase{"Utf16BeAscii", Bytes({0xFE, 0xFF, 0, '[', 0, 'A', 0, ']', 0, '\r'}),
                     ProfileEncoding::Utf16Be, "[A]\r"},
        EncodingCase{"Utf16LeOnlyMark", Bytes({0xFF, 0xFE}), ProfileEncoding::Utf16Le, ""},
        EncodingCase{"Utf16LeTwoByteLetter", Bytes({0xFF, 0xFE, 0xE9, 0x00}), ProfileEncoding::Utf16Le,
                     "\xC3\xA9"},
        EncodingCase{"Utf16LeThreeByteLetter", Bytes({0xFF, 0xFE, 0x51, 0x01, 0x13, 0x27}),
                     ProfileEncoding::Utf16Le, "\xC5\x91\xE2\x9C\x93"},
        EncodingCase{"Utf16BeSurrogatePair", Bytes({0xFE, 0xFF, 0xD8, 0x3D, 0xDE, 0x00}),
                     ProfileEncoding::Utf16Be, "\xF0\x9F\x98\x80"},
        EncodingCase{"Utf16LeLoneHighSurrogateKept", Bytes({0xFF, 0xFE, 0x3D, 0xD8, 'x', 0}),
                     ProfileEncoding::Utf16Le,
                     "\xED\xA0\xBD"
                     "x"},
        EncodingCase{"Utf16LeLoneLowSurrogateAtEnd", Bytes({0xFF, 0xFE, 0x00, 0xDE}),
                     ProfileEncoding::Utf16Le, "\xED\xB8\x80"},
        EncodingCase{"Utf16LeNulKept", Bytes({0xFF, 0xFE, 'a', 0, 0, 0}), ProfileEncoding::Utf16Le,
                     std::string("a\0", 2)},
        EncodingCase{"Utf16OddLengthIsUnwritable", Bytes({0xFF, 0xFE, 'a', 0, 'b'}),
                     ProfileEncoding::Unwritable, "a"},
        EncodingCase{"Utf32LeIsUnwritable", Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0}),
                     ProfileEncoding::Unwritable, Bytes({0xFF, 0xFE, 0, 0, 'a', 0, 0, 0})},
        EncodingCase{"Utf32BeIsUnwritable", Bytes({0, 0, 0xFE, 0xFF}), ProfileEncoding::Unwritable,
                     Bytes({0, 0, 0xFE, 0xFF})},
        // Code points at the edges of the UTF-8 lengths and of UTF-16.
        EncodingCase{"Utf16LeU007F", Bytes({0xFF, 0xFE, 0x7F, 0x00}), ProfileEncoding::Utf16Le, "\x7F"},
        EncodingCase{"Utf16LeU0080", Bytes({0xFF, 0xFE, 0x80, 0x00}), ProfileEncoding::Utf16Le, "\xC2\x80"},
        EncodingCase{"Utf16LeU07FF", Bytes({0xFF, 0xFE, 0xFF, 0x07}), ProfileEncoding::Utf16Le, "\xDF\xBF"},
        EncodingCase{"Utf16LeU0800", Bytes({0xFF, 0xFE, 0x00, 0x08}), ProfileEncoding::Utf16Le,
                     "\xE0\xA0\x80"},
        EncodingCase{"Utf16BeUFFFD", Bytes({0xFE, 0xFF, 0xFF, 0xFD}), ProfileEncoding::Utf16Be,
                     "\xEF\xBF\xBD"},
        EncodingCase{"Utf16LeUFFFF", Bytes({0xFF, 0xFE, 0xFF, 0xFF}), ProfileEncoding::Utf16Le,
                     "\xEF\xBF\xBF"},
        EncodingCase{"Utf16LeU10000", Bytes({0xFF, 0xFE, 0x00, 0xD8, 0x00, 0xDC}), ProfileEncoding::Utf16Le,
                     "\xF0\x90\x80\x80"},
        EncodingCase{"Utf16BeU10FFFF", Bytes({0xFE, 0xFF, 0xDB, 0xFF, 0xDF, 0xFF}), ProfileEncoding::Utf16Be,
                     "\xF4\x8F\xBF\xBF"},
        EncodingCase{"Utf16LeLoneHighSurrogateAtTheEnd", Bytes({0xFF, 0xFE, 'x', 0, 0xFF, 0xDB}),
                     ProfileEncoding::Utf16Le,
                     "x"
                     "\xED\xAF\xBF"},
        // NUL bytes: kept in 8-bit text, unless the text looks like UTF-16 without a mark.
        EncodingCase{"NulInEightBitKept", std::string("ab\0cd", 5), ProfileEncoding::EightBit,
                     std::string("ab\0cd", 5)},
        EncodingCase{"NulInTheOnlyOddOffsetIsUnwritable", std::string("a\0b", 3), ProfileEncoding::Unwritable,
                     std::string("a\0b", 3)},
        EncodingCase{"NulsBeforeFirstSectionKept", std::string("\0\0\0\r\n[Def]\r\n", 12),
                     ProfileEncoding::EightBit, std::string("\0\0\0\r\n[Def]\r\n", 12)},
        EncodingCase{"NulInHalfTheOddOffsetsKept", std::string("a\0b\0cdef", 8), ProfileEncoding::EightBit,
                     std::string("a\0b\0cdef", 8)},
        EncodingCase{"NulInMostOddOffsetsIsUnwritable", std::string("a\0b\0c\0ef", 8),
                     ProfileEncoding::Unwritable, std::string("a\0b\0c\0ef", 8)},
        EncodingCase{"NulInHalfTheEvenOffsetsKept", std::string("\0a\0bcdef", 8), ProfileEncoding::EightBit,
                     std::string("\0a\0bcdef", 8)},
        EncodingCase{"NulInMostEvenOffsetsIsUnwritable", std::string("\0a\0b\0def", 8),
                     ProfileEncoding::Unwritable, std::string("\0a\0b\0def", 8)},
        EncodingCase{"NulInMostEvenOffsetsOfOddLengthIsUnwritable", std::string("\0a\0bc", 5),
                     ProfileEncoding::Unwritable, std::string("\0a\0bc", 5)},
        EncodingCase{"Utf16LeWithoutMarkIsUnwritable", std::string("[\0D\0]\0", 6),
                     ProfileEncoding::Unwritable, std::string("[\0D\0]\0", 6)},
        EncodingCase{"Utf16BeWithoutMarkIsUnwritable", std::string("\0[\0D\0]", 6),
                     ProfileEncoding::Unwritable, std::string("\0[\0D\0]", 6)},
        // NULs at both offsets, as a file cut short by a crash may hold: 8-bit.
        EncodingCase{"OnlyANulKept", std::string("\0", 1), ProfileEncoding::EightBit, std::string("\0", 1)},
        EncodingCase{"TwoNulsKept", std::string("\0\0", 2), ProfileEncoding::EightBit,
                     std::string("\0\0", 2)},
        EncodingCase{"TwoHundredNulsKept", std::string(200, '\0'), ProfileEncoding::EightBit,
                     std::string(200, '\0')},
        EncodingCase{"LinesThenNulsKept", LinesThenNuls, ProfileEncoding::EightBit, LinesThenNuls},
        EncodingCase{"Utf16LeWithoutMarkThenAsManyNulsKept", Utf16LeWithoutMarkThenNuls,
                     ProfileEncoding::EightBit, Utf16LeWithoutMarkThenNuls},
        // "Mostly" is more than half: the NULs at one offset and the other bytes
        // at the other offset must each fill more than half of their offsets.
        EncodingCase{"NulsAtOddOffsetsOtherBytesInHalfTheEvenKept", std::string("a\0\0\0", 4),
                     ProfileEncoding::EightBit, std::string("a\0\0\0", 4)},
        EncodingCase{"NulsAtOddOffsetsOtherBytesInMostEvenIsUnwritable", std::string("a\0b\0\0\0", 6),
                     ProfileEncoding::Unwritable, std::string("a\0b\0\0\0", 6)},
        EncodingCase{"NulsAtEvenOffsetsOtherBytesInHalfTheOddKept", std::string("\0a\0\0", 4),
                     ProfileEncoding::EightBit, std::string("\0a\0\0", 4)},
        EncodingCase{"NulsAtEvenOffsetsOtherBytesInMostOddIsUnwritable", std::string("\0a\0b\0\0", 6),
                     ProfileEncoding::Unwritable, std::string("\0a\0b\0\0", 6)},
        EncodingCase{"NulAndLetterIsUtf16LeUnwritable", std::string("a\0", 2), ProfileEncoding::Unwritable,
                     std::string("a\0", 2)},
        EncodingCase{"NulThenLetterIsUtf16BeUnwritable", std::string("\0a", 2), ProfileEncoding::Unwritable,
                     std::string("\0a", 2)},
        EncodingCase{"Utf16LeLinesWithoutMarkIsUnwritable", Utf16WithoutMark(Lines, false),
                     ProfileEncoding::Unwritable, Utf16WithoutMark(Lines, false)},
        EncodingCase{"Utf16BeLinesWithoutMarkIsUnwritable", Utf16WithoutMark(Lines, true),
                     ProfileEncoding::Unwritable, Utf16WithoutMark(Lines, true)}),
    kelvra::test::CaseName());

// A text that is not well-formed UTF-8; both UTF-16 writers must refuse it.
struct BadTextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const BadTextCase& c) { return out << c.name; }

class NotUtf8 : public ::testing::TestWithParam<BadTextCase> {};

// The rows cover a lone Latin-1 byte, a continuation byte first, overlong forms of two, three and
// four bytes, a lead byte above the four-byte leads, a code point above U+10FFFF, and sequences
// cut short at the text's end.
TEST_P(NotUtf8, CannotBeWrittenAsUtf16)
{
    EXPECT_FALSE(kelvra::EncodeProfileFile(GetParam().text, ProfileEncoding::Utf16Le).has_value());
    EXPECT_FALSE(kelvra::EncodeProfileFile(GetParam().text, ProfileEncoding::Utf16Be).has_value());
    // Continuation bytes after the view's end would complete a cut sequence.
    for (const CutViews::Cut& cut : CutViews(GetParam().text, "\xA9\x80\x80")) {
        // The refusal must come from the view's own bytes: on the exact heap block a read past the
        // end is a sanitizer report, and on the followed view both byte orders must still give no
        // value.
        EXPECT_FALSE(kelvra::EncodeProfileFile(cut.view, ProfileEncoding::Utf16Le).has_value()) << cut.label;
        EXPECT_FALSE(kelvra::EncodeProfileFile(cut.view, ProfileEncoding::Utf16Be).has_value()) << cut.label;
    }
}

INSTANTIATE_TEST_SUITE_P(SettingsEncoding, NotUtf8,
                         ::testing::Values(BadTextCase{"LoneLatin1Byte", "N\xE9v"},
                                           BadTextCase{"ContinuationFirst", "\x80"},
                                           BadTextCase{"OverlongSlash", "\xC0\xAF"},
                                           BadTextCase{"OverlongThreeBytes", "\xE0\x80\xAF"},
                                           BadTextCase{"CutShort", "\xE2\x9C"},
                                           BadTextCase{"CutTwoByteSequence", "\xC3"},
                                           BadTextCase{"CutTwoByteSequenceAfterText", "N\xC3"},
                                           BadTextCase{"CutFourByteSequence", "\xF4\x8F\xBF"},
                                           BadTextCase{"AboveTheFourByteLeads", "\xF5\x80\x80\x80"},
                                           BadTextCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF"},
                                           BadTextCase{"OverlongTwoBytesAtTheEdge", "\xC1\xBF"},
                                           BadTextCase{"AboveUnicode", "\xF4\x90\x80\x80"}),
                         kelvra::test::CaseName());

// Unwritable refuses even plain text, which is why the round-trip check expects no value for
// Unwritable rows; EightBit writes the text's bytes unchanged, with no mark added.
TEST(SettingsEncoding, UnwritableEncodingTakesNoText)
{
    EXPECT_FALSE(kelvra::EncodeProfileFile("[Def]\n", ProfileEncoding::Unwritable).has_value());
    EXPECT_EQ(kelvra::EncodeProfileFile("[Def]\n", ProfileEncoding::EightBit),
              std::optional<std::string>("[Def]\n"));
}

} // namespace
