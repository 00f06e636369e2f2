// Views of a text that end where more bytes follow, to catch reads past a view's end.
// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace kelvra::test {

// The same text as two views that a function must treat alike: one ends a
// heap block of exactly its size, so that reading a byte past it is an
// error the address sanitizer reports; the other is followed in its buffer by
// `after`, bytes that would change the result of a function that read on
// (in a build without the sanitizer too). Iterate over the object itself
// (`for (const auto& cut : CutViews(text, after))`), so that it outlives the loop.
class CutViews {
public:
    struct Cut {
        const char* label;
        std::string_view view;
    };

    CutViews(std::string_view text, std::string_view after)
        : FBlock(new char[text.size()]), FFollowed(std::string(text) + std::string(after))
    {
        if (!text.empty())
            std::memcpy(FBlock.get(), text.data(), text.size());
        FCuts = {Cut{"at the end of an exact heap block", std::string_view(FBlock.get(), text.size())},
                 Cut{"followed by more bytes", std::string_view(FFollowed).substr(0, text.size())}};
    }
    CutViews(const CutViews&) = delete;
    CutViews& operator=(const CutViews&) = delete;

    [[nodiscard]] const Cut* begin() const { return FCuts.data(); }
    [[nodiscard]] const Cut* end() const { return FCuts.data() + FCuts.size(); }
    [[nodiscard]] const Cut& operator[](std::size_t k) const { return FCuts.at(k); }
    [[nodiscard]] static constexpr std::size_t size() { return 2; }

private:
    std::unique_ptr<char[]> FBlock;
    std::string FFollowed;
    std::array<Cut, 2> FCuts{};
};

} // namespace kelvra::test
