// Conversions of typed text and of score table values to numbers and texts.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

// The value of one score table field: empty (null) or a 32-bit integer.
using FieldValue = std::optional<std::int32_t>;

// Texts are 8-bit; every byte above 127 counts as an "other" character.

// The characters of a typed number: trims blanks (codes 0..32) from both ends,
// then keeps the digits, a minus sign in first place and the first "," or ".".
[[nodiscard]] std::string NumericChars(std::string_view text);

// Typed text as a whole number; 0 for anything that is not a whole number
// within the 32-bit signed range after the filter above.
[[nodiscard]] std::int32_t TextToInt(std::string_view text);

// The field's integer, or `def` when the field is empty.
[[nodiscard]] std::int32_t VarToIntDef(const FieldValue& value, std::int32_t def);

// The field's decimal text, "0" when the field is empty.
[[nodiscard]] std::string VarToIntText(const FieldValue& value);

// `first` when `flag` holds, else `second`.
[[nodiscard]] FieldValue VarIif(bool flag, const FieldValue& first, const FieldValue& second);

} // namespace kelvra
