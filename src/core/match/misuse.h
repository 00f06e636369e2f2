// How the core reacts to a broken precondition in debug and release builds.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstdio>
#include <cstdlib>

namespace kelvra::detail {

// A caller broke an operation's precondition. Debug builds stop right here
// with a message, so the mistake shows where it was made; release builds
// return false and the caller refuses the operation, leaving its data intact.
inline bool Require(bool ok, [[maybe_unused]] const char* what) noexcept
{
#ifndef NDEBUG
    if (!ok) {
        std::fprintf(stderr, "kelvra: programming error: %s\n", what);
        std::abort();
    }
#endif
    return ok;
}

} // namespace kelvra::detail
