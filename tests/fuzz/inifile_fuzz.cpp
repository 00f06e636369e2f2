// Properties of the settings-file text that hold for any file contents:
// reading never fails, a written key reads back as written, and every line
// that does not belong to that key keeps its bytes.
// SPDX-License-Identifier: MIT
#include "settings/iniencoding.h"
#include "settings/initext.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

constexpr std::array<std::string_view, 4> Sections = {"Def", "dEF", "Other", "A b"};
constexpr std::array<std::string_view, 4> Keys = {"Indul", "KELLKISZALLO", "x", "Name 1"};

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// Lines with their line ends (CR LF, LF or a lone CR); a last line without one is kept too.
std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t stop = text.find_first_of("\r\n");
        std::size_t length = text.size();
        if (stop != std::string_view::npos) {
            length = stop + 1;
            if (text[stop] == '\r' && length < text.size() && text[length] == '\n')
                ++length;
        }
        lines.push_back(text.substr(0, length));
        text.remove_prefix(length);
    }
    return lines;
}

std::string_view Content(std::string_view line)
{
    if (!line.empty() && line.back() == '\n')
        line.remove_suffix(1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

bool IsKeyLine(std::string_view line, std::string_view key)
{
    const kelvra::ProfileLine parsed = kelvra::ClassifyProfileLine(Content(line));
    return parsed.kind == kelvra::ProfileLineKind::Key && SameName(parsed.name, key);
}

bool IsHeaderLine(std::string_view line, std::string_view section)
{
    const kelvra::ProfileLine parsed = kelvra::ClassifyProfileLine(Content(line));
    return parsed.kind == kelvra::ProfileLineKind::Section && SameName(parsed.name, section);
}

void CheckOnlyKeyLinesChanged(std::string_view before, std::string_view after, std::string_view section,
                              std::string_view key, std::string_view value)
{
    constexpr std::string_view bom = "\xEF\xBB\xBF";
    if (before.substr(0, bom.size()) == bom) {
        Require(after.substr(0, bom.size()) == bom);
        before.remove_prefix(bom.size());
        after.remove_prefix(bom.size());
    }
    const std::vector<std::string_view> oldLines = SplitLines(before);
    const std::vector<std::string_view> newLines = SplitLines(after);
    const std::size_t common = std::min(oldLines.size(), newLines.size());
    std::size_t prefix = 0;
    while (prefix < common && oldLines[prefix] == newLines[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < common - prefix &&
           oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
        ++suffix;
    const std::vector<std::string_view> oldMid(oldLines.begin() + static_cast<std::ptrdiff_t>(prefix),
                                               oldLines.end() - static_cast<std::ptrdiff_t>(suffix));
    const std::vector<std::string_view> newMid(newLines.begin() + static_cast<std::ptrdiff_t>(prefix),
                                               newLines.end() - static_cast<std::ptrdiff_t>(suffix));
    std::size_t oldAt = 0;
    std::size_t newAt = 0;
    // A last line without a line end may have got one, and nothing else.
    if (oldMid.size() == 1 && oldMid[0].back() != '\n' && oldMid[0].back() != '\r' && !newMid.empty() &&
        (newMid[0] == std::string(oldMid[0]) + "\n" || newMid[0] == std::string(oldMid[0]) + "\r\n" ||
         newMid[0] == std::string(oldMid[0]) + "\r"))
        oldAt = newAt = 1;
    // At most one old line changed, and it is the key's line.
    Require(oldMid.size() - oldAt <= 1);
    if (oldAt < oldMid.size())
        Require(IsKeyLine(oldMid[oldAt], key));
    int keyLines = 0;
    int headers = 0;
    for (; newAt < newMid.size(); ++newAt) {
        if (IsKeyLine(newMid[newAt], key)) {
            Require(kelvra::ClassifyProfileLine(Content(newMid[newAt])).value == value);
            ++keyLines;
        } else {
            Require(IsHeaderLine(newMid[newAt], section));
            ++headers;
        }
    }
    Require(keyLines <= 1 && headers <= 1);
    Require(keyLines == 1 || before == after);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 5)
        return 0;
    const std::string_view section = Sections[data[0] & 3];
    const std::string_view key = Keys[(data[0] >> 2) & 3];
    const std::string_view fallback = (data[0] & 16) != 0 ? "\r\n" : "\n";
    std::int32_t number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    const std::string value = std::to_string(number);
    const std::string_view text(reinterpret_cast<const char*>(data + 5), size - 5);

    // Reading any text works, and a number read is one the rule accepts.
    static_cast<void>(kelvra::ParseProfileInteger(text));
    std::vector<std::optional<std::string>> before;
    for (const std::string_view s : Sections) {
        for (const std::string_view k : Keys) {
            const std::optional<std::string_view> found = kelvra::FindProfileValue(text, s, k);
            before.emplace_back(found ? std::optional<std::string>(std::string(*found)) : std::nullopt);
            if (found)
                static_cast<void>(kelvra::ParseProfileInteger(*found));
        }
    }

    const std::string after = kelvra::SetProfileValue(text, section, key, value, fallback);

    // The key reads back as written...
    const std::optional<std::string_view> written = kelvra::FindProfileValue(after, section, key);
    Require(written.has_value() && *written == value);
    Require(kelvra::ParseProfileInteger(*written) == number);
    // ...every other key reads as before...
    std::size_t at = 0;
    for (const std::string_view s : Sections) {
        for (const std::string_view k : Keys) {
            const std::optional<std::string_view> found = kelvra::FindProfileValue(after, s, k);
            if (!(SameName(s, section) && SameName(k, key)))
                Require(found.has_value() == before[at].has_value() && (!found || *found == *before[at]));
            ++at;
        }
    }
    // ...and only the key's own lines changed.
    CheckOnlyKeyLinesChanged(text, after, section, key, value);
    // Writing the same value again changes nothing.
    Require(kelvra::SetProfileValue(after, section, key, value, fallback) == after);

    // A file we can write comes back byte for byte from the text the rules see.
    const kelvra::DecodedProfileFile decoded = kelvra::DecodeProfileFile(text);
    const std::optional<std::string> encoded = kelvra::EncodeProfileFile(decoded.text, decoded.encoding);
    Require(decoded.encoding == kelvra::ProfileEncoding::Unwritable ? !encoded
                                                                    : encoded == std::string(text));
    // Taking the bytes and the text over rather than copying them gives the same.
    kelvra::DecodedProfileFile moved = kelvra::DecodeProfileFileMoving(std::string(text));
    Require(moved.encoding == decoded.encoding && moved.text == decoded.text);
    Require(kelvra::EncodeProfileFileMoving(std::move(moved.text), moved.encoding) == encoded);
    return 0;
}
