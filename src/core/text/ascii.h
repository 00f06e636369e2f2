// ASCII character tests and case folding shared by the parsers and the path rules.
// SPDX-License-Identifier: MIT
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace kelvra::ascii {

// Only '0'..'9': the parsers never accept other scripts' digits.
[[nodiscard]] constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// 'A'..'Z' to 'a'..'z'; every other byte, those above 127 included, stays.
[[nodiscard]] constexpr char ToLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline void LowerInPlace(std::string& text) { std::ranges::transform(text, text.begin(), ToLower); }

// Equal when the texts differ only in the letter case of ASCII letters.
[[nodiscard]] constexpr bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return std::ranges::equal(a, b, [](char x, char y) { return ToLower(x) == ToLower(y); });
}

} // namespace kelvra::ascii
