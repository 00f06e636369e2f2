// The text alignments of the entry box, as the window descriptions store them.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kelvra {

// Where a text sits in its box: the stored numbers of the window descriptions.
enum class TAlignment : std::uint8_t { taLeftJustify = 0, taRightJustify = 1, taCenter = 2 };

[[nodiscard]] constexpr bool IsValidAlignment(TAlignment value)
{
    return static_cast<std::uint8_t>(value) <= static_cast<std::uint8_t>(TAlignment::taCenter);
}

} // namespace kelvra
