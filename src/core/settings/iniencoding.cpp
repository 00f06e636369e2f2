// Turning settings files in UTF-16 into 8-bit text and back.
// SPDX-License-Identifier: MIT
#include "settings/iniencoding.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace kelvra {

namespace {

constexpr std::string_view Utf16LeMark = "\xFF\xFE";
constexpr std::string_view Utf16BeMark = "\xFE\xFF";
constexpr std::string_view Utf32LeMark{"\xFF\xFE\0\0", 4};
constexpr std::string_view Utf32BeMark{"\0\0\xFE\xFF", 4};

bool StartsWith(std::string_view text, std::string_view prefix)
{
    return text.substr(0, prefix.size()) == prefix;
}

std::uint8_t Byte(char c) { return static_cast<std::uint8_t>(c); }

void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void AppendUnit(std::string& out, std::uint16_t unit, bool bigEndian)
{
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
}

std::string Utf16ToUtf8(std::string_view units, bool bigEndian)
{
    auto unitAt = [&](std::size_t i) -> std::uint16_t {
        const std::uint8_t first = Byte(units[2 * i]);
        const std::uint8_t second = Byte(units[2 * i + 1]);
        return static_cast<std::uint16_t>(bigEndian ? first << 8 | second : second << 8 | first);
    };
    const std::size_t count = units.size() / 2;
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint16_t unit = unitAt(i);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < count) {
            const std::uint16_t next = unitAt(i + 1);
            if (next >= 0xDC00 && next <= 0xDFFF) {
                AppendUtf8(out, 0x10000 + ((std::uint32_t{unit} - 0xD800) << 10) + (next - 0xDC00U));
                ++i;
                continue;
            }
        }
        AppendUtf8(out, unit); // lone surrogates included
    }
    return out;
}

// UTF-8, with the three-byte forms of lone surrogates accepted, as UTF-16.
std::optional<std::string> Utf8ToUtf16(std::string_view text, bool bigEndian)
{
    std::string out(bigEndian ? Utf16BeMark : Utf16LeMark);
    out.reserve(2 * text.size() + 2);
    std::size_t i = 0;
    auto continuation = [&](std::size_t at) { return at < text.size() && (Byte(text[at]) & 0xC0) == 0x80; };
    while (i < text.size()) {
        const std::uint8_t lead = Byte(text[i]);
        std::uint32_t code = 0;
        std::size_t length = 0;
        std::uint32_t minimum = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1FU;
            length = 2;
            minimum = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0FU;
            length = 3;
            minimum = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07U;
            length = 4;
            minimum = 0x10000;
        } else {
            return std::nullopt;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (!continuation(i + k))
                return std::nullopt;
            code = code << 6 | (Byte(text[i + k]) & 0x3FU);
        }
        if (code < minimum || code > 0x10FFFF)
            return std::nullopt;
        if (code >= 0x10000) {
            AppendUnit(out, static_cast<std::uint16_t>(0xD800 + ((code - 0x10000) >> 10)), bigEndian);
            AppendUnit(out, static_cast<std::uint16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)), bigEndian);
        } else {
            AppendUnit(out, static_cast<std::uint16_t>(code), bigEndian);
        }
        i += length;
    }
    return out;
}

// UTF-16 text of Latin letters without a byte-order mark has a NUL in every
// other byte and a letter in the bytes between. Editing it as 8-bit text would
// add lines of single bytes that break the code units, so such a file is not
// written. It looks so when the bytes at even offsets or those at odd offsets
// are mostly NULs (more than half of them) while the bytes at the other
// offsets are mostly not (more than half of them other bytes). Other NULs are
// kept as they are, as the platform's profile functions keep them: a file cut
// short by a crash and left as NUL bytes, in whole or after its lines, has
// NULs at both offsets and is written again.
bool LooksLikeUtf16WithoutMark(std::string_view bytes)
{
    std::array<std::size_t, 2> nulsAt{}; // at even and at odd offsets
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\0')
            ++nulsAt[i % 2];
    }
    const std::array<std::size_t, 2> offsets{(bytes.size() + 1) / 2, bytes.size() / 2};
    const auto mostlyNul = [&](std::size_t at) { return 2 * nulsAt[at] > offsets[at]; };
    const auto mostlyOther = [&](std::size_t at) { return 2 * (offsets[at] - nulsAt[at]) > offsets[at]; };
    return (mostlyNul(0) && mostlyOther(1)) || (mostlyNul(1) && mostlyOther(0));
}

bool IsMarkedUtf16(std::string_view bytes)
{
    return !StartsWith(bytes, Utf32LeMark) &&
           (StartsWith(bytes, Utf16LeMark) || StartsWith(bytes, Utf16BeMark));
}

DecodedProfileFile DecodeMarkedUtf16(std::string_view bytes)
{
    const bool little = StartsWith(bytes, Utf16LeMark);
    const std::string_view units = bytes.substr(2);
    // A half code unit at the end could not be written back: read the rest.
    const ProfileEncoding encoding = units.size() % 2 != 0 ? ProfileEncoding::Unwritable
                                     : little              ? ProfileEncoding::Utf16Le
                                                           : ProfileEncoding::Utf16Be;
    return {encoding, Utf16ToUtf8(units, !little)};
}

// The encoding of a file without a UTF-16 mark, whose text is its bytes.
ProfileEncoding UnmarkedEncoding(std::string_view bytes)
{
    if (StartsWith(bytes, Utf32LeMark) || StartsWith(bytes, Utf32BeMark) || LooksLikeUtf16WithoutMark(bytes))
        return ProfileEncoding::Unwritable;
    return ProfileEncoding::EightBit;
}

} // namespace

DecodedProfileFile DecodeProfileFile(std::string_view bytes)
{
    if (IsMarkedUtf16(bytes))
        return DecodeMarkedUtf16(bytes);
    return {UnmarkedEncoding(bytes), std::string(bytes)};
}

DecodedProfileFile DecodeProfileFileMoving(std::string&& bytes)
{
    if (IsMarkedUtf16(bytes))
        return DecodeMarkedUtf16(bytes);
    const ProfileEncoding encoding = UnmarkedEncoding(bytes);
    return {encoding, std::move(bytes)};
}

std::optional<std::string> EncodeProfileFile(std::string_view text, ProfileEncoding encoding)
{
    switch (encoding) {
    case ProfileEncoding::EightBit: return std::string(text);
    case ProfileEncoding::Utf16Le: return Utf8ToUtf16(text, false);
    case ProfileEncoding::Utf16Be: return Utf8ToUtf16(text, true);
    case ProfileEncoding::Unwritable: break;
    }
    return std::nullopt;
}

std::optional<std::string> EncodeProfileFileMoving(std::string&& text, ProfileEncoding encoding)
{
    if (encoding == ProfileEncoding::EightBit)
        return std::move(text);
    return EncodeProfileFile(std::string_view(text), encoding);
}

} // namespace kelvra
