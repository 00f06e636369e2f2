// The part of reading and replacing a file that is the same on every platform:
// the names of the temporary files. The rest is in safefilewrite_posix.cpp
// and safefilewrite_windows.cpp.
// SPDX-License-Identifier: MIT
#include "settings/safefilewrite.h"

#include "settings/safefilewrite_shared.h"
#include "text/ascii.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>

namespace kelvra {

namespace {

constexpr std::size_t TemporarySaltDigits = 12;

} // namespace

// Uniqueness is ensured by the exclusive create; the randomness only keeps
// retries rare.
std::string TemporaryNameFor(const std::string& path)
{
    static std::atomic<std::uint64_t> counter{0};
    thread_local std::mt19937_64 engine{[] {
        std::random_device device;
        const auto now =
            static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        return (static_cast<std::uint64_t>(device()) << 32 ^ device()) ^ now;
    }()};
    const std::uint64_t salt = engine() ^ counter.fetch_add(1, std::memory_order_relaxed);
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%012llx.tmp",
                  static_cast<unsigned long long>(salt & 0xFFFFFFFFFFFFULL));
    return path + suffix;
}

bool IsTemporaryNameOf(std::string_view entry, std::string_view fileName)
{
    constexpr std::string_view Ending = ".tmp";
    if (entry.size() != fileName.size() + 1 + TemporarySaltDigits + Ending.size())
        return false;
    if (entry.substr(0, fileName.size()) != fileName || entry[fileName.size()] != '.' ||
        entry.substr(entry.size() - Ending.size()) != Ending)
        return false;
    const std::string_view salt = entry.substr(fileName.size() + 1, TemporarySaltDigits);
    return std::all_of(salt.begin(), salt.end(),
                       [](char c) { return ascii::IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

} // namespace kelvra
