// The text of a settings (INI) file: the number rule for key values, finding
// a key's value, and changing one key's value while every other byte of the
// text stays as it was. No file access here.
//
// Text rules, chosen to behave like the Windows private-profile functions:
// - a line ends at CR, at LF or at CR LF, as with the platform's functions;
// - a UTF-8 byte-order mark at the very start is skipped;
// - blanks (space, tab, CR, VT, FF) around a section name, a key, "=" and a
//   value are ignored;
// - "[name]" opens a section (text after "]" is ignored); a line whose first
//   non-blank character is ";" is a comment; "key=value" is a key; any other
//   line is kept but means nothing;
// - section and key names match without regard to ASCII letter case; the
//   first matching section, and the first matching key in it, win;
// - a value enclosed in matching quotes (" or ') is read without them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// The platform's line end, used for new files.
#ifdef _WIN32
inline constexpr std::string_view PlatformLineEnd = "\r\n";
#else
inline constexpr std::string_view PlatformLineEnd = "\n";
#endif

// A key value as a number, or nothing when the text is not a number:
// spaces only, then an optional "-" or "+", then decimal digits within the
// 32-bit signed range, or "$", "x", "X", "0x" or "0X" and at most eight
// significant hexadecimal digits taken as a 32-bit two's-complement value
// (a "-" negates it). Nothing may follow the digits.
[[nodiscard]] std::optional<std::int32_t> ParseProfileInteger(std::string_view text);

enum class ProfileLineKind { Blank, Section, Comment, Key, Other };

// One line (without its line end) as the reader sees it. `name` is the
// section or key name, `value` the key's value with blanks and enclosing
// quotes removed; both point into the line.
struct ProfileLine {
    ProfileLineKind kind = ProfileLineKind::Other;
    std::string_view name;
    std::string_view value;
};

[[nodiscard]] ProfileLine ClassifyProfileLine(std::string_view line);

// The value of `key` in `section`, or nothing when the section or the key is
// missing. The result points into `text`.
[[nodiscard]] std::optional<std::string_view> FindProfileValue(std::string_view text,
                                                               std::string_view section,
                                                               std::string_view key);

// Whether a section or key name can be written and found again: not empty,
// no control characters, none of "[", "]", "=", ";", no blank at either end.
[[nodiscard]] bool IsValidProfileName(std::string_view name);

// Whether a value can be written and read back unchanged: no control
// characters, no blank at either end, not enclosed in quotes.
[[nodiscard]] bool IsValidProfileValue(std::string_view value);

// The line end that lines added to `text` get: that of its first line ("\r\n",
// "\n" or "\r"), or `fallback` when no line has ended yet.
[[nodiscard]] std::string_view ProfileLineEnd(std::string_view text,
                                              std::string_view fallback = PlatformLineEnd);

// `text` with `key` in `section` set to `value`. An existing key keeps its
// line, name and blanks; only the value text between the blanks changes. A
// missing key is added after the last non-blank line of the section, a
// missing section at the end; added lines end like the file's lines
// (ProfileLineEnd). All other bytes stay as they were. Names and value must
// be valid (IsValidProfileName, IsValidProfileValue); otherwise
// std::invalid_argument is thrown.
[[nodiscard]] std::string SetProfileValue(std::string_view text, std::string_view section,
                                          std::string_view key, std::string_view value,
                                          std::string_view fallbackLineEnd = PlatformLineEnd);

} // namespace kelvra
