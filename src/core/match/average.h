// A player's average per visit, rounded half to even.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

namespace kelvra {

// A player's average per visit: n / d rounded to the nearest whole number,
// an exact half going to the even neighbour (22.5 -> 22, 67.5 -> 68,
// -2.5 -> -2). Exact for every 32-bit n; d must be at least 1 (a smaller d is
// a programming error and gives 0 in release builds).
[[nodiscard]] std::int32_t Average(std::int32_t n, std::int32_t d);

} // namespace kelvra
