// Properties of the typed-number conversions that hold for every input.
// SPDX-License-Identifier: MIT
#include "startup/seged.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    // The filtered text may hold only digits, a minus sign that must come first, and at most one
    // comma or point, and it is never longer than the input.
    const std::string filtered = kelvra::NumericChars(text);
    int separators = 0;
    for (std::size_t pos = 0; pos < filtered.size(); ++pos) {
        const char c = filtered[pos];
        const bool digit = c >= '0' && c <= '9';
        const bool minus = c == '-';
        const bool separator = c == ',' || c == '.';
        Require(digit || minus || separator);
        Require(!minus || pos == 0);
        separators += separator ? 1 : 0;
    }
    Require(separators <= 1);
    Require(filtered.size() <= text.size());

    // Filtering first must not change what TextToInt reads.
    Require(kelvra::TextToInt(text) == kelvra::TextToInt(filtered));

    // Any 32-bit value taken from the input survives the text round trip.
    std::int32_t n = 0;
    // At most four input bytes are copied, so a shorter input leaves the rest of n at 0.
    std::memcpy(&n, data, size < sizeof n ? size : sizeof n);
    Require(kelvra::TextToInt(kelvra::VarToIntText(n)) == n);
    // With an even size, n goes through VarIif and must come back; with an odd size, a default
    // FieldValue must give the default 7.
    Require(kelvra::VarToIntDef(kelvra::VarIif(size % 2 == 0, n, kelvra::FieldValue{}), 7) ==
            (size % 2 == 0 ? n : 7));
    return 0;
}
