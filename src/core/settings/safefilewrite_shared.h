// What the POSIX and the Windows settings writers share: the names of their
// temporary files and how often a taken name is tried again.
// SPDX-License-Identifier: MIT
#pragma once

#include <string>

namespace kelvra {

// A new name beside `path` for a temporary file: the path, a dot, twelve
// lower-case hexadecimal digits, ".tmp" (see IsTemporaryNameOf).
[[nodiscard]] std::string TemporaryNameFor(const std::string& path);

// Names tried before a save gives up because every one was taken.
inline constexpr int TemporaryNameAttempts = 16;

} // namespace kelvra
