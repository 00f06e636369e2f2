// The settings file: a small INI file read and written key by key, in the
// manner of the Windows private-profile functions (see initext.h for the text
// rules, iniencoding.h for UTF-16 files). Creating the object touches no
// file. Each read reads the file afresh; each write rewrites the whole file
// safely (see safefilewrite.h), so there is nothing left to flush when the
// object goes away. Several keys written together are one rewrite.
// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kelvra {

// A write that could not be done; the file is left as it was.
class IniFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One key to write: its section, its name and its value text.
struct IniWrite {
    std::string_view section;
    std::string_view key;
    std::string value;
};

class IniFile {
public:
    // Larger files are not settings files of ours: reading them gives the
    // defaults, writing them fails rather than lose their contents. No real
    // settings file comes near it, and a save holds a few copies of the file
    // in memory at once.
    static constexpr std::size_t MaxFileSize = 64 * 1024 * 1024;

    explicit IniFile(std::string fileName);

    [[nodiscard]] const std::string& FileName() const { return FFileName; }

    // The key's number by the settings number rule (ParseProfileInteger), or
    // `def` when the file, the section or the key is missing, the file cannot
    // be read, or the text is not a number. Never throws for the file's sake.
    [[nodiscard]] std::int32_t ReadInteger(std::string_view section, std::string_view key,
                                           std::int32_t def) const;

    // Whether the key's number is not 0; `def` when there is no number.
    [[nodiscard]] bool ReadBool(std::string_view section, std::string_view key, bool def) const;

    // Store the value's decimal text, or "1"/"0", under the key, adding the
    // section or the key where missing. Throw IniFileError when the file
    // cannot be read whole or written; the file then stays as it was.
    void WriteInteger(std::string_view section, std::string_view key, std::int32_t value);
    void WriteBool(std::string_view section, std::string_view key, bool value);

    // Sets every key, in the given order, and writes the file once: the text
    // is the same as writing the keys one after the other, but there is only
    // one replacement, so the file holds all of them or none. Throws as the
    // single writes do, before anything is written.
    void WriteStrings(const std::vector<IniWrite>& writes);

    // The value texts WriteInteger and WriteBool store.
    [[nodiscard]] static std::string IntegerText(std::int32_t value);
    [[nodiscard]] static std::string BoolText(bool value);

private:
    [[nodiscard]] std::optional<std::int32_t> ReadNumber(std::string_view section,
                                                         std::string_view key) const;

    std::string FFileName;
};

} // namespace kelvra
