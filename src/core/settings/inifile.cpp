// Reading and writing keys of the settings file.
#include "settings/inifile.h"

#include "settings/initext.h"
#include "settings/safefilewrite.h"

#include <system_error>
#include <utility>

namespace kelvra {

IniFile::IniFile(std::string fileName) : FFileName(std::move(fileName)) {}

std::optional<std::int32_t> IniFile::ReadNumber(std::string_view section, std::string_view key) const
{
    const FileReadResult file = ReadWholeFile(FFileName, MaxFileSize);
    if (file.status != FileReadStatus::Read)
        return std::nullopt;
    const std::optional<std::string_view> text = FindProfileValue(file.contents, section, key);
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
    return number ? *number != 0 : def;
}

void IniFile::WriteInteger(std::string_view section, std::string_view key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

void IniFile::WriteBool(std::string_view section, std::string_view key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    if (!IsValidProfileName(section) || !IsValidProfileName(key))
        throw IniFileError(FFileName + ": cannot write a key named \"" + std::string(key) +
                           "\" in section \"" + std::string(section) + "\"");
    const FileReadResult file = ReadWholeFile(FFileName, MaxFileSize);
    // Replacing a file that could not be read whole would lose its contents.
    if (file.status == FileReadStatus::Failed)
        throw IniFileError(FFileName + ": cannot read the settings file: " + file.error.message());
    const std::string text = SetProfileValue(file.contents, section, key, value);
    if (text.size() > MaxFileSize)
        throw IniFileError(FFileName + ": the settings file would grow too large to be read again");
    try {
        ReplaceFileSafely(FFileName, text);
    } catch (const std::system_error& error) {
        throw IniFileError(FFileName + ": cannot write the settings file: " + error.what());
    }
}

} // namespace kelvra
