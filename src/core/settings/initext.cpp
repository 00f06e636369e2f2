// Parsing and editing the text of a settings file.
// SPDX-License-Identifier: MIT
#include "settings/initext.h"

#include "text/ascii.h"

#include <limits>
#include <stdexcept>

namespace kelvra {

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

constexpr bool IsIniBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }
constexpr bool IsControl(char c) { return static_cast<unsigned char>(c) < 32 || c == 127; }
using ascii::IsDigit;

constexpr int HexDigitValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

constexpr bool SameName(std::string_view a, std::string_view b) { return ascii::EqualIgnoringCase(a, b); }

// Counts blanks from the front. On an all-blank text it is the whole size, and Trim then leaves an
// empty view.
std::size_t LeadingBlanks(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && IsIniBlank(text[n]))
        ++n;
    return n;
}

std::size_t TrailingBlanks(std::string_view text)
{
    std::size_t n = 0;
    while (n < text.size() && IsIniBlank(text[text.size() - 1 - n]))
        ++n;
    return n;
}

std::string_view Trim(std::string_view text)
{
    text.remove_prefix(LeadingBlanks(text));
    text.remove_suffix(TrailingBlanks(text));
    return text;
}

// At least two characters are needed, so a lone quote is kept as the value. Mixed quotes such as
// 'a" do not enclose it.
bool IsQuoted(std::string_view value)
{
    return value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front();
}

// A line as classified, plus where its raw value (quotes included, blanks
// excluded) lies in the line, for the writer.
struct LineParts {
    ProfileLine line;
    std::size_t valueBegin = 0;
    std::size_t valueEnd = 0;
};

LineParts SplitLine(std::string_view line)
{
    LineParts parts;
    const std::size_t lead = LeadingBlanks(line);
    const std::string_view body = Trim(line);
    if (body.empty()) {
        parts.line.kind = ProfileLineKind::Blank;
        return parts;
    }
    // A "[" with no "]" is not a section: "[abc=1" falls through and becomes key "[abc" with value
    // 1.
    if (body.front() == '[') {
        const std::size_t close = body.find(']');
        if (close != std::string_view::npos) {
            parts.line.kind = ProfileLineKind::Section;
            parts.line.name = Trim(body.substr(1, close - 1));
            return parts;
        }
    }
    if (body.front() == ';') {
        parts.line.kind = ProfileLineKind::Comment;
        return parts;
    }
    const std::size_t eq = line.find('=', lead);
    if (eq == std::string_view::npos) {
        parts.line.kind = ProfileLineKind::Other;
        return parts;
    }
    parts.line.kind = ProfileLineKind::Key;
    parts.line.name = Trim(line.substr(lead, eq - lead));
    const std::string_view rest = line.substr(eq + 1);
    const std::size_t valueLead = LeadingBlanks(rest);
    parts.valueBegin = eq + 1 + valueLead;
    // For "k = v " the "=" is at 2 and the rest " v " has one leading blank, so the value spans 4
    // to 5. A rest of blanks only gives an empty span at valueBegin, which is where a new value is
    // put.
    parts.valueEnd = valueLead == rest.size() ? parts.valueBegin : line.size() - TrailingBlanks(line);
    std::string_view value = line.substr(parts.valueBegin, parts.valueEnd - parts.valueBegin);
    // Quotes are dropped only from what is read. The span keeps them, so the writer replaces the
    // quotes along with the old value.
    if (IsQuoted(value))
        value = value.substr(1, value.size() - 2);
    parts.line.value = value;
    return parts;
}

// Walks the lines of a text: `begin` to `contentEnd` is the line, up to `end`
// its line end ("\r\n", "\n" or a lone "\r", none for a last line without one).
class LineCursor {
public:
    explicit LineCursor(std::string_view text) : FText(text)
    {
        // The mark is skipped only at offset 0; the same bytes later in the text are ordinary line
        // content.
        if (FText.substr(0, ByteOrderMark.size()) == ByteOrderMark)
            FNext = ByteOrderMark.size();
    }

    // For "a\r\nb" the first line is begin 0, contentEnd 1, end 3, and the second runs from 3 to 4
    // with no line end. An empty text has no lines, and a final line end adds no empty line after
    // it.
    bool Next()
    {
        if (FNext >= FText.size())
            return false;
        begin = FNext;
        const std::size_t stop = FText.find_first_of("\r\n", begin);
        if (stop == std::string_view::npos) {
            contentEnd = end = FText.size();
        } else {
            contentEnd = stop;
            end = stop + 1;
            if (FText[stop] == '\r' && end < FText.size() && FText[end] == '\n')
                ++end;
        }
        FNext = end;
        return true;
    }

    [[nodiscard]] std::string_view Content() const { return FText.substr(begin, contentEnd - begin); }
    [[nodiscard]] bool HasLineEnd() const { return end > contentEnd; }

    std::size_t begin = 0;
    std::size_t contentEnd = 0;
    std::size_t end = 0;

private:
    std::string_view FText;
    std::size_t FNext = 0;
};

} // namespace

std::optional<std::int32_t> ParseProfileInteger(std::string_view text)
{
    std::size_t pos = 0;
    // Only spaces are skipped, not tabs, and nothing may trail: " 5" reads 5, while "5 " and "\t5"
    // are no number.
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    std::string_view digits = text.substr(pos);
    bool hex = false;
    if (digits.size() >= 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        hex = true;
        digits.remove_prefix(2);
    } else if (!digits.empty() && (digits[0] == '$' || digits[0] == 'x' || digits[0] == 'X')) {
        hex = true;
        digits.remove_prefix(1);
    }
    // A sign or prefix with no digits after it, such as "-" or "0x", is no number.
    if (digits.empty())
        return std::nullopt;

    if (hex) {
        std::uint32_t value = 0;
        int significant = 0;
        for (const char c : digits) {
            const int digit = HexDigitValue(c);
            if (digit < 0)
                return std::nullopt;
            // Leading zeros are not significant: "0x00000000FF" reads 255, while "0x100000000" has
            // nine significant digits and is no number.
            if (significant > 0 || digit != 0)
                ++significant;
            if (significant > 8)
                return std::nullopt;
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        // Negation wraps in 32 bits: "-0x1" becomes 0xFFFFFFFF and so -1, as does "0xFFFFFFFF".
        if (negative)
            value = 0U - value;
        return static_cast<std::int32_t>(value); // two's complement, as C++20 defines it
    }

    // Accumulate the magnitude in 64 bits and stop as soon as it cannot fit.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    std::int64_t magnitude = 0;
    for (const char c : digits) {
        if (!IsDigit(c))
            return std::nullopt;
        magnitude = magnitude * 10 + (c - '0');
        // The magnitude may reach 2147483648 so that "-2147483648" fits. "2147483648" passes here
        // and is refused below, and a long digit string stops before the 64-bit sum could
        // overflow.
        if (magnitude > limit)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

ProfileLine ClassifyProfileLine(std::string_view line) { return SplitLine(line).line; }

std::optional<std::string_view> FindProfileValue(std::string_view text, std::string_view section,
                                                 std::string_view key)
{
    LineCursor cursor(text);
    bool inSection = false;
    // A key line before any section header, or in a section that does not match, is never
    // returned.
    while (cursor.Next()) {
        const ProfileLine line = ClassifyProfileLine(cursor.Content());
        if (line.kind == ProfileLineKind::Section) {
            if (inSection)
                return std::nullopt; // only the first matching section counts
            inSection = SameName(line.name, section);
        } else if (inSection && line.kind == ProfileLineKind::Key && SameName(line.name, key)) {
            return line.value;
        }
    }
    return std::nullopt;
}

bool IsValidProfileName(std::string_view name)
{
    // A blank at either end would be trimmed by the reader, and "[", "]", "=" or ";" would change
    // how the line is classified, so the name could not be found again.
    if (name.empty() || name.front() == ' ' || name.back() == ' ')
        return false;
    for (const char c : name) {
        if (IsControl(c) || c == '[' || c == ']' || c == '=' || c == ';')
            return false;
    }
    return true;
}

bool IsValidProfileValue(std::string_view value)
{
    if (!value.empty() && (value.front() == ' ' || value.back() == ' '))
        return false;
    // A quoted value would read back without its quotes. An empty value passes every check and is
    // allowed.
    if (IsQuoted(value))
        return false;
    for (const char c : value) {
        if (IsControl(c))
            return false;
    }
    return true;
}

std::string_view ProfileLineEnd(std::string_view text, std::string_view fallback)
{
    // Only the first line end decides, so a file of mixed line ends gets the line end of its first
    // line.
    const std::size_t stop = text.find_first_of("\r\n");
    if (stop == std::string_view::npos)
        return fallback;
    if (text[stop] == '\n')
        return "\n";
    return stop + 1 < text.size() && text[stop + 1] == '\n' ? std::string_view("\r\n")
                                                            : std::string_view("\r");
}

std::string SetProfileValue(std::string_view text, std::string_view section, std::string_view key,
                            std::string_view value, std::string_view fallbackLineEnd)
{
    if (!IsValidProfileName(section) || !IsValidProfileName(key) || !IsValidProfileValue(value))
        throw std::invalid_argument("settings name or value cannot be written");

    const std::string_view eol = ProfileLineEnd(text, fallbackLineEnd);
    auto keyLine = [&] { return std::string(key) + '=' + std::string(value) + std::string(eol); };

    LineCursor cursor(text);
    bool inSection = false;
    bool sectionFound = false;
    // Where a missing key goes: after the last non-blank line of the section.
    std::size_t insertAt = 0;
    bool insertNeedsLineEnd = false;
    while (cursor.Next()) {
        const LineParts parts = SplitLine(cursor.Content());
        const ProfileLine& line = parts.line;
        if (line.kind == ProfileLineKind::Section) {
            // Only the first matching section is edited, just as FindProfileValue reads only the
            // first. A later section of the same name is left alone.
            if (inSection)
                break;
            inSection = SameName(line.name, section);
            sectionFound = sectionFound || inSection;
        } else if (inSection && line.kind == ProfileLineKind::Key && SameName(line.name, key)) {
            // The span between valueBegin and valueEnd is replaced, quotes included: k = "old"
            // becomes k = new, with the blanks and line end kept.
            std::string result(text.substr(0, cursor.begin + parts.valueBegin));
            result += value;
            result += text.substr(cursor.begin + parts.valueEnd);
            return result;
        }
        // The header counts as non-blank, so a key added to an empty section goes right after it.
        // Blank lines at the end of the section stay after the new key.
        if (inSection && line.kind != ProfileLineKind::Blank) {
            insertAt = cursor.end;
            // A last line without a line end gets one before the key line; without it the key
            // would join that line.
            insertNeedsLineEnd = !cursor.HasLineEnd();
        }
    }

    std::string result;
    if (sectionFound) {
        result = text.substr(0, insertAt);
        if (insertNeedsLineEnd)
            result += eol;
        result += keyLine();
        // In a file of mixed line ends, a lone CR right before an LF would
        // join it into one line end and swallow the line that LF ends.
        if (eol == "\r" && insertAt < text.size() && text[insertAt] == '\n')
            result += '\n';
        result += text.substr(insertAt);
        return result;
    }
    result = text;
    const bool onlyByteOrderMark = text == ByteOrderMark;
    // A missing section goes at the end, after a line end if the text lacks one. An empty text, or
    // one holding only the byte-order mark, gets none, so the header starts the first line.
    if (!result.empty() && result.back() != '\n' && result.back() != '\r' && !onlyByteOrderMark)
        result += eol;
    result += '[';
    result += section;
    result += ']';
    result += eol;
    result += keyLine();
    return result;
}

} // namespace kelvra
