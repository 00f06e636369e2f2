// Reading and writing keys of the settings file.
// SPDX-License-Identifier: MIT
#include "settings/inifile.h"

#include "settings/iniencoding.h"
#include "settings/initext.h"
#include "settings/safefilewrite.h"

#include <system_error>
#include <utility>

namespace kelvra {

IniFile::IniFile(std::string fileName) : FFileName(std::move(fileName)) {}

std::optional<std::int32_t> IniFile::ReadNumber(std::string_view section, std::string_view key) const
{
    // Any status but Read gives nothing, so ReadInteger and ReadBool fall back to their defaults
    // rather than throw.
    FileReadResult file = ReadWholeFile(FFileName, MaxFileSize);
    if (file.status != FileReadStatus::Read)
        return std::nullopt;
    // The value found points into decoded.text, which lives until the return, so the view stays
    // valid while it is parsed.
    const DecodedProfileFile decoded = DecodeProfileFileMoving(std::move(file.contents));
    const std::optional<std::string_view> text = FindProfileValue(decoded.text, section, key);
    // A missing key reads as the empty text, which is no number.
    return ParseProfileInteger(text.value_or(std::string_view{}));
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t def) const
{
    return ReadNumber(section, key).value_or(def);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool def) const
{
    const std::optional<std::int32_t> number = ReadNumber(section, key);
    // A number of any value but 0 is true: "0x10" reads 16 and gives true, while "yes" is no
    // number and gives `def`.
    return number ? *number != 0 : def;
}

std::string IniFile::IntegerText(std::int32_t value) { return std::to_string(value); }

std::string IniFile::BoolText(bool value) { return value ? "1" : "0"; }

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    // Going through WriteStrings gives a single key the same checks, size limit and whole-file
    // replacement as a batch.
    WriteStrings({{section, key, IntegerText(value)}});
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteStrings({{section, key, BoolText(value)}});
}

void IniFile::WriteStrings(const std::vector<IniWrite>& writes)
{
    for (const IniWrite& write : writes) {
        // Every entry is checked before the file is read. One bad name or value then throws
        // IniFileError with nothing written, rather than std::invalid_argument from
        // SetProfileValue partway through the edits.
        if (!IsValidProfileName(write.section) || !IsValidProfileName(write.key) ||
            !IsValidProfileValue(write.value))
            throw IniFileError(FFileName + ": cannot write \"" + write.value + "\" as key \"" +
                               std::string(write.key) + "\" in section \"" + std::string(write.section) +
                               "\"");
    }
    FileReadResult file = ReadWholeFile(FFileName, MaxFileSize);
    // Replacing a file that could not be read whole would lose its contents.
    if (file.status == FileReadStatus::Failed)
        throw IniFileError(FFileName + ": cannot read the settings file: " + file.error.message());
    // The file's text is moved on rather than copied: at most two copies of
    // a large file are held at once.
    DecodedProfileFile decoded = DecodeProfileFileMoving(std::move(file.contents));
    if (decoded.encoding == ProfileEncoding::Unwritable)
        throw IniFileError(FFileName + ": the settings file is in an encoding that cannot be written");
    std::string text = std::move(decoded.text);
    // Each write edits the text the previous one left. A later write of the same key therefore
    // wins, and a section added by one write is found by the next.
    for (const IniWrite& write : writes)
        text = SetProfileValue(text, write.section, write.key, write.value);
    const std::optional<std::string> bytes = EncodeProfileFileMoving(std::move(text), decoded.encoding);
    if (!bytes)
        throw IniFileError(FFileName + ": the new keys cannot be written in the settings file's encoding");
    // This is the same limit as reading, so any file written here can still be read back by
    // ReadNumber.
    if (bytes->size() > MaxFileSize)
        throw IniFileError(FFileName + ": the settings file would grow too large to be read again");
    try {
        // Failures of the replacement are rethrown as IniFileError, so callers catch one type for
        // every failed write.
        ReplaceFileSafely(FFileName, *bytes);
    } catch (const std::system_error& error) {
        throw IniFileError(FFileName + ": cannot write the settings file: " + error.what());
    }
}

} // namespace kelvra
