// Typed text and score table values to numbers and texts.
// SPDX-License-Identifier: MIT
#include "startup/conversions.h"

#include "text/ascii.h"

#include <charconv>

namespace kelvra {

namespace {

// The cast matters: with a signed char, bytes above 127 would be negative and count as blanks,
// while as unsigned they are 128..255 and are kept.
constexpr bool IsBlank(char c) { return static_cast<unsigned char>(c) <= 32; }
using ascii::IsDigit;
constexpr bool IsSeparator(char c) { return c == ',' || c == '.'; }

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

} // namespace

std::string NumericChars(std::string_view text)
{
    const std::string_view trimmed = TrimBlanks(text);
    std::string result;
    result.reserve(trimmed.size());
    bool separatorSeen = false;
    for (std::size_t pos = 0; pos < trimmed.size(); ++pos) {
        const char c = trimmed[pos];
        // A minus sign is kept only at position 0 of the trimmed text, so " -5" keeps it but "5-"
        // drops it; every other character, apart from the first separator, is dropped, so "1 2a3"
        // gives "123".
        if (IsDigit(c) || (c == '-' && pos == 0)) {
            result += c;
        } else if (IsSeparator(c) && !separatorSeen) {
            separatorSeen = true;
            result += c;
        }
    }
    return result;
}

std::int32_t TextToInt(std::string_view text)
{
    const std::string filtered = NumericChars(text);
    // from_chars accepts exactly an optional "-" and decimal digits, and
    // reports values outside the type's range instead of wrapping them.
    const char* const first = filtered.data();
    const char* const last = first + filtered.size();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(first, last, value);
    // A separator kept by the filter stops from_chars early, so "12,5" gives end != last and 0. An
    // empty result, a lone "-", or a value out of range such as "3000000000" gives an error and 0.
    if (error != std::errc{} || end != last)
        return 0;
    return value;
}

std::int32_t VarToIntDef(const FieldValue& value, std::int32_t def) { return value.value_or(def); }

std::string VarToIntText(const FieldValue& value) { return std::to_string(value.value_or(0)); }

FieldValue VarIif(bool flag, const FieldValue& first, const FieldValue& second)
{
    return flag ? first : second;
}

} // namespace kelvra
