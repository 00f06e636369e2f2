// The settings file's writer on Windows: which leftovers of killed saves the
// next save removes, and when a file is replaced or written in place.
// SPDX-License-Identifier: MIT
#include "settings/inifile.h"

#include "savetexts.h"
#include "tempfolder.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

using kelvra::IniFile;
using kelvra::test::FolderEntries;
using kelvra::test::ReadBytes;
using kelvra::test::Save;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

const std::string OldText = "[Def]\r\nIndul=301\r\nKellKiszallo=0\r\n";
const std::string NewText = "[Def]\r\nIndul=701\r\nKellKiszallo=1\r\n";

BY_HANDLE_FILE_INFORMATION FileInformation(const fs::path& path)
{
    BY_HANDLE_FILE_INFORMATION info{};
    const HANDLE file = CreateFileA(
        path.string().c_str(), FILE_READ_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE) << path;
    if (file != INVALID_HANDLE_VALUE) {
        EXPECT_TRUE(GetFileInformationByHandle(file, &info)) << path;
        CloseHandle(file);
    }
    return info;
}

// Only plain files of our exact name pattern, directly beside the settings
// file and not in use, go; everything that merely looks like one stays.
TEST(SafeFileWrite, NextSaveRemovesOnlyOurOwnLeftovers)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    const std::vector<std::string> removed = {"Kelvra.ini.0123456789ab.tmp", "Kelvra.ini.ffffffffffff.tmp"};
    for (const std::string& name : removed)
        WriteBytes(folder.Path() / name, OldText);
    const std::vector<std::string> lookAlikes = {
        "Kelvra.ini.ABCDEF012345.tmp",     "Kelvra.ini.0123.tmp",         "Other.ini.0123456789ab.tmp",
        "Kelvra.ini.555555555555.tmp.bak", "Kelvra.ini.666666666666.txt", "Kelvra.ini777777777777.tmp"};
    for (const std::string& name : lookAlikes)
        WriteBytes(folder.Path() / name, "x");
    std::vector<std::string> kept = lookAlikes;
    // Our pattern, but a folder; read-only; one of two names of a file; in
    // use by another save; a link; not directly beside the file.
    fs::create_directory(folder.Path() / "Kelvra.ini.aaaaaaaaaaaa.tmp");
    const fs::path readOnly = folder.Path() / "Kelvra.ini.bbbbbbbbbbbb.tmp";
    WriteBytes(readOnly, "x");
    ASSERT_TRUE(SetFileAttributesA(readOnly.string().c_str(), FILE_ATTRIBUTE_READONLY));
    WriteBytes(folder.Path() / "other.dat", "keep");
    ASSERT_TRUE(CreateHardLinkA((folder.Path() / "Kelvra.ini.cccccccccccc.tmp").string().c_str(),
                                (folder.Path() / "other.dat").string().c_str(), nullptr));
    const fs::path inUse = folder.Path() / "Kelvra.ini.dddddddddddd.tmp";
    WriteBytes(inUse, "x");
    const HANDLE held =
        CreateFileA(inUse.string().c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    kept.insert(kept.end(), {"Kelvra.ini.aaaaaaaaaaaa.tmp", "Kelvra.ini.bbbbbbbbbbbb.tmp",
                             "Kelvra.ini.cccccccccccc.tmp", "Kelvra.ini.dddddddddddd.tmp", "other.dat"});
    WriteBytes(folder.Path() / "target", "keep");
    // Wine's CreateSymbolicLinkA reports success without making anything,
    // so the link is counted only when it is there as a reparse point.
    const fs::path link = folder.Path() / "Kelvra.ini.eeeeeeeeeeee.tmp";
    if (CreateSymbolicLinkA(link.string().c_str(), (folder.Path() / "target").string().c_str(),
                            SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE) &&
        GetFileAttributesA(link.string().c_str()) != INVALID_FILE_ATTRIBUTES) {
        ASSERT_NE(GetFileAttributesA(link.string().c_str()) & FILE_ATTRIBUTE_REPARSE_POINT, 0U);
        kept.push_back(link.filename().string());
    } else {
        std::cout << "[   NOTE   ] no symbolic link could be made here; the link case is not shown\n";
    }
    kept.emplace_back("target");
    fs::create_directory(folder.Path() / "sub");
    WriteBytes(folder.Path() / "sub" / "Kelvra.ini.999999999999.tmp", "x");
    kept.emplace_back("sub");

    Save(folder.SettingsFile());
    CloseHandle(held);

    kept.emplace_back("Kelvra.ini");
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(FolderEntries(folder.Path()), kept);
    EXPECT_EQ(ReadBytes(folder.Path() / "target"), "keep");
    EXPECT_EQ(ReadBytes(folder.Path() / "other.dat"), "keep");
    EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "Kelvra.ini.999999999999.tmp"));
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
}

TEST(SafeFileWrite, HardLinkIsKeptByWritingInPlace)
{
    TempFolder folder;
    // The new text is shorter than the old: the end of the file must be cut off.
    const std::string tail = "; a comment that stays\r\n";
    WriteBytes(folder.SettingsFile(), "[Def]\r\nIndul=000000000000301\r\nKellKiszallo=0\r\n" + tail);
    const fs::path link = folder.Path() / "link.ini";
    ASSERT_TRUE(CreateHardLinkA(link.string().c_str(), folder.SettingsFile().string().c_str(), nullptr));
    const BY_HANDLE_FILE_INFORMATION before = FileInformation(folder.SettingsFile());
    ASSERT_EQ(before.nNumberOfLinks, 2U);

    Save(folder.SettingsFile());

    const BY_HANDLE_FILE_INFORMATION after = FileInformation(folder.SettingsFile());
    EXPECT_EQ(after.nNumberOfLinks, 2U);
    EXPECT_EQ(after.nFileIndexHigh, before.nFileIndexHigh);
    EXPECT_EQ(after.nFileIndexLow, before.nFileIndexLow);
    EXPECT_EQ(ReadBytes(link), NewText + tail);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText + tail);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Kelvra.ini", "link.ini"}));
}

TEST(SafeFileWrite, SingleNameFileIsReplaced)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    const BY_HANDLE_FILE_INFORMATION before = FileInformation(folder.SettingsFile());
    Save(folder.SettingsFile());
    const BY_HANDLE_FILE_INFORMATION after = FileInformation(folder.SettingsFile());
    EXPECT_EQ(after.nNumberOfLinks, 1U);
    EXPECT_FALSE(after.nFileIndexHigh == before.nFileIndexHigh && after.nFileIndexLow == before.nFileIndexLow)
        << "written in place, not replaced";
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

} // namespace
