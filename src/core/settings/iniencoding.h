// The encodings a settings file may be in. The text rules work on 8-bit text;
// a UTF-16 file (with its byte-order mark) is turned into UTF-8 for them and
// back into its own encoding for writing, so that every other line keeps its
// bytes. Files we could not write back unchanged are never written.
// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kelvra {

enum class ProfileEncoding {
    EightBit, // the 8-bit code page (UTF-8 here), with or without a UTF-8 byte-order mark; NUL bytes kept
    Utf16Le,  // starts with FF FE
    Utf16Be,  // starts with FE FF
    // UTF-32 marks, UTF-16 of odd length, and text that looks like UTF-16
    // without a mark: a NUL in more than half of the even (or odd) offsets and
    // another byte in more than half of the odd (or even) ones.
    Unwritable,
};

struct DecodedProfileFile {
    ProfileEncoding encoding = ProfileEncoding::EightBit;
    // What the text rules read: the file's 8-bit text, or its UTF-16 text
    // (without the byte-order mark) as UTF-8. A lone surrogate becomes its
    // three-byte form, so that the text turns back into the same code units.
    std::string text;
};

[[nodiscard]] DecodedProfileFile DecodeProfileFile(std::string_view bytes);
// The same, taking over the bytes of an 8-bit file as its text rather than
// copying them: a settings file may be large.
[[nodiscard]] DecodedProfileFile DecodeProfileFileMoving(std::string&& bytes);

// The bytes of a file in `encoding` holding `text`, or nothing when the text
// cannot be written in it (not UTF-8 for a UTF-16 file; any text for an
// unwritable encoding). EncodeProfileFile(DecodeProfileFile(b).text, e) gives
// `b` back for every file we can write.
[[nodiscard]] std::optional<std::string> EncodeProfileFile(std::string_view text, ProfileEncoding encoding);
// The same, taking over the text of an 8-bit file as its bytes.
[[nodiscard]] std::optional<std::string> EncodeProfileFileMoving(std::string&& text,
                                                                 ProfileEncoding encoding);

} // namespace kelvra
