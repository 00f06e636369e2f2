// Rounded averages per visit, computed exactly on integers.
// SPDX-License-Identifier: MIT
#include "match/average.h"

#include "match/misuse.h"

#include <cstdlib>

namespace kelvra {

std::int32_t Average(std::int32_t n, std::int32_t d)
{
    if (!detail::Require(d >= 1, "Average: divisor below 1"))
        return 0;
    // 64 bits keep 2 * |remainder| and the rounded quotient from overflowing.
    const std::int64_t num = n;
    const std::int64_t den = d;
    std::int64_t quotient = num / den; // truncated toward zero
    const std::int64_t twiceRest = 2 * std::llabs(num % den);
    const std::int64_t away = num < 0 ? -1 : 1;
    if (twiceRest > den || (twiceRest == den && quotient % 2 != 0))
        quotient += away;
    // |n / d| <= 2^31, and a rounded-up quotient needs d >= 2, so it fits.
    return static_cast<std::int32_t>(quotient);
}

} // namespace kelvra
