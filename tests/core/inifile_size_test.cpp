// The bound on the settings file's size: files up to 64 MiB are read and
// saved, larger ones read as missing and are never saved.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "settings/inifile.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using kelvra::IniFile;
using kelvra::IniFileError;
using kelvra::test::FolderEntries;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;

constexpr std::uintmax_t MiB = 1024 * 1024;
constexpr std::uintmax_t Bound = 64 * MiB;

const std::string Lines = "[Def]\r\nIndul=301\r\n";

// The settings lines, then NUL bytes up to `size`: a sparse file, so that a
// large one costs neither disk nor time to make.
void MakeFile(const fs::path& path, std::uintmax_t size)
{
    WriteBytes(path, Lines);
    fs::resize_file(path, size);
}

std::string Head(const fs::path& path, std::size_t count)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TEST(SettingsFileSize, BoundIs64MiB) { EXPECT_EQ(IniFile::MaxFileSize, Bound); }

struct SizeCase {
    const char* name;
    std::uintmax_t size;
    bool withinBound; // read and saved; otherwise the defaults, and no save
};

std::ostream& operator<<(std::ostream& out, const SizeCase& c) { return out << c.name; }

class SettingsFileSize : public ::testing::TestWithParam<SizeCase> {};

TEST_P(SettingsFileSize, IsReadAndSavedUpToTheBound)
{
    const SizeCase& c = GetParam();
    TempFolder folder;
    MakeFile(folder.SettingsFile(), c.size);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_EQ(ini.ReadInteger("Def", "Indul", 501), c.withinBound ? 301 : 501);
    if (c.withinBound) {
        // The same length, so that the file stays at its size.
        ini.WriteStrings({{"Def", "Indul", "701"}});
        EXPECT_EQ(Head(folder.SettingsFile(), Lines.size()), "[Def]\r\nIndul=701\r\n");
    } else {
        EXPECT_THROW(ini.WriteStrings({{"Def", "Indul", "701"}}), IniFileError);
        EXPECT_EQ(Head(folder.SettingsFile(), Lines.size()), Lines);
    }
    EXPECT_EQ(fs::file_size(folder.SettingsFile()), c.size);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

INSTANTIATE_TEST_SUITE_P(SettingsFile, SettingsFileSize,
                         ::testing::Values(SizeCase{"OneMiBAndAByte", MiB + 1, true},
                                           SizeCase{"JustUnderTheBound", Bound - 1, true},
                                           SizeCase{"AtTheBound", Bound, true},
                                           SizeCase{"JustOverTheBound", Bound + 1, false},
                                           SizeCase{"OneGiB", 1024 * MiB, false}),
                         kelvra::test::CaseName());

TEST(SettingsFileSize, FileAtTheBoundIsNotGrownPastIt)
{
    TempFolder folder;
    MakeFile(folder.SettingsFile(), Bound);
    IniFile ini(folder.SettingsFile().string());
    EXPECT_THROW(ini.WriteInteger("Def", "Indul", 3010), IniFileError);
    EXPECT_THROW(ini.WriteBool("Def", "KellKiszallo", false), IniFileError);
    EXPECT_EQ(Head(folder.SettingsFile(), Lines.size()), Lines);
    EXPECT_EQ(fs::file_size(folder.SettingsFile()), Bound);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

} // namespace
