// Settings files in UTF-16: what the text rules see, and the same bytes back.
#include "settings/iniencoding.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

using kelvra::ProfileEncoding;

std::string Bytes(std::initializer_list<int> values)
{
    std::string bytes;
    for (const int v : values)
        bytes += static_cast<char>(v);
    return bytes;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    ProfileEncoding encoding;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const EncodingCase& c) { return out << c.name; }

class FileEncoding : public ::testing::TestWithParam<EncodingCase> {};

TEST_P(FileEncoding, DecodesAndGivesTheSameBytesBack)
{
    const EncodingCase& c = GetParam();
    const kelvra::DecodedProfileFile decoded = kelvra::DecodeProfileFile(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(decoded.text, c.text);
    const std::optional<std::string> back = kelvra::EncodeProfileFile(decoded.text, decoded.encoding);
    if (c.encoding == ProfileEncoding::Unwritable) {
        EXPECT_FALSE(back.has_value());
    } else {
        ASSERT_TRUE(back.has_value());
        EXPECT_EQ(*back, c.bytes);
    }
}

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
        EncodingCase{"NulInEightBitIsUnwritable", std::string("a\0b", 3), ProfileEncoding::Unwritable,
                     std::string("a\0b", 3)}),
    [](const ::testing::TestParamInfo<EncodingCase>& info) { return std::string(info.param.name); });

struct BadTextCase {
    const char* name;
    std::string text;
};

std::ostream& operator<<(std::ostream& out, const BadTextCase& c) { return out << c.name; }

class NotUtf8 : public ::testing::TestWithParam<BadTextCase> {};

TEST_P(NotUtf8, CannotBeWrittenAsUtf16)
{
    EXPECT_FALSE(kelvra::EncodeProfileFile(GetParam().text, ProfileEncoding::Utf16Le).has_value());
    EXPECT_FALSE(kelvra::EncodeProfileFile(GetParam().text, ProfileEncoding::Utf16Be).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    SettingsEncoding, NotUtf8,
    ::testing::Values(BadTextCase{"LoneLatin1Byte", "N\xE9v"}, BadTextCase{"ContinuationFirst", "\x80"},
                      BadTextCase{"OverlongSlash", "\xC0\xAF"},
                      BadTextCase{"OverlongThreeBytes", "\xE0\x80\xAF"}, BadTextCase{"CutShort", "\xE2\x9C"},
                      BadTextCase{"AboveUnicode", "\xF4\x90\x80\x80"}),
    [](const ::testing::TestParamInfo<BadTextCase>& info) { return std::string(info.param.name); });

TEST(SettingsEncoding, UnwritableEncodingTakesNoText)
{
    EXPECT_FALSE(kelvra::EncodeProfileFile("[Def]\n", ProfileEncoding::Unwritable).has_value());
    EXPECT_EQ(kelvra::EncodeProfileFile("[Def]\n", ProfileEncoding::EightBit),
              std::optional<std::string>("[Def]\n"));
}

} // namespace
