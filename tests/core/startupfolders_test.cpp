// The program and settings folder rules, with Windows and POSIX paths.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "cutviews.h"
#include "startup/seged.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace {

using kelvra::PathStyle;
using kelvra::test::CutViews;

// Separators of both styles after a view's end would move a folder's end.
constexpr std::string_view SeparatorsAfter = "\\/:x";

// settingsFileBeside says whether a settings file is found beside the program. commonFolder is the
// shared folder passed in, and it is empty when the query failed. The last four members are the
// expected results.
struct FolderCase {
    const char* name;
    PathStyle style;
    std::string exePath;
    bool settingsFileBeside;
    std::string commonFolder;
    std::string appFolder;
    std::string settingsFileTested;
    std::string dataFolder;
};

std::ostream& operator<<(std::ostream& out, const FolderCase& c) { return out << c.name; }

class FolderRule : public ::testing::TestWithParam<FolderCase> {};

// Each CutViews entry shows the same text as a view that has separator characters beyond its end,
// so a different result means a function looked past the view's length.
TEST_P(FolderRule, ChoosesProgramAndSettingsFolders)
{
    const FolderCase& c = GetParam();
    const std::string app = kelvra::AppFolderFromExePath(c.exePath, c.style);
    EXPECT_EQ(app, c.appFolder);
    EXPECT_EQ(kelvra::SettingsFilePathIn(app, c.style), c.settingsFileTested);
    EXPECT_EQ(kelvra::ChooseDataFolder(app, c.settingsFileBeside, c.commonFolder, c.style), c.dataFolder);
    for (const CutViews::Cut& cut : CutViews(c.exePath, SeparatorsAfter))
        EXPECT_EQ(kelvra::AppFolderFromExePath(cut.view, c.style), c.appFolder) << cut.label;
    for (const CutViews::Cut& cut : CutViews(app, SeparatorsAfter))
        EXPECT_EQ(kelvra::SettingsFilePathIn(cut.view, c.style), c.settingsFileTested) << cut.label;
    const CutViews appCut(app, SeparatorsAfter);
    const CutViews commonCut(c.commonFolder, SeparatorsAfter);
    // The k-th cut of the program folder and the k-th cut of the common folder go into one call,
    // so both inputs are cut at once. CutViews::size() is the same for every string.
    for (std::size_t k = 0; k < CutViews::size(); ++k) {
        EXPECT_EQ(kelvra::ChooseDataFolder(appCut[k].view, c.settingsFileBeside, commonCut[k].view, c.style),
                  c.dataFolder)
            << appCut[k].label;
    }
}

// Windows lowercases only A to Z ("AZ@[" becomes "az@[") and only the program folder; the common
// folder keeps its case. One trailing separator is removed, so "C:\Score\\" gives "c:\score\" and
// "c:\score\\Kelvra.ini", and a drive root keeps its colon, "d:". With no file beside the program,
// the data folder is commonFolder plus "Kelvra", or the program folder when commonFolder is empty.
// POSIX keeps letter case and treats a backslash as part of a name.
INSTANTIATE_TEST_SUITE_P(
    Startup, FolderRule,
    ::testing::Values(
        FolderCase{"WindowsFileBesideProgram", PathStyle::Windows, R"(C:\Tools\Score\PLAY.EXE)", true,
                   R"(C:\ProgramData)", R"(c:\tools\score)", R"(c:\tools\score\Kelvra.ini)",
                   R"(c:\tools\score)"},
        FolderCase{"WindowsCommonFolderKeepsItsCase", PathStyle::Windows, R"(C:\Tools\Score\PLAY.EXE)", false,
                   R"(C:\ProgramData)", R"(c:\tools\score)", R"(c:\tools\score\Kelvra.ini)",
                   R"(C:\ProgramData\Kelvra)"},
        FolderCase{"WindowsDriveRootKeepsColon", PathStyle::Windows, R"(D:\PLAY.EXE)", false,
                   R"(C:\ProgramData)", "d:", R"(d:\Kelvra.ini)", R"(C:\ProgramData\Kelvra)"},
        FolderCase{"WindowsDriveRootWithFile", PathStyle::Windows, R"(D:\PLAY.EXE)", true,
                   R"(C:\ProgramData)", "d:", R"(d:\Kelvra.ini)", "d:"},
        FolderCase{"WindowsNetworkShare", PathStyle::Windows, R"(\\Server\Share\Darts\PLAY.EXE)", false,
                   R"(C:\ProgramData)", R"(\\server\share\darts)", R"(\\server\share\darts\Kelvra.ini)",
                   R"(C:\ProgramData\Kelvra)"},
        FolderCase{"WindowsShellQueryFailed", PathStyle::Windows, R"(C:\Tools\Score\PLAY.EXE)", false, "",
                   R"(c:\tools\score)", R"(c:\tools\score\Kelvra.ini)", R"(c:\tools\score)"},
        FolderCase{"WindowsDriveRelativeColon", PathStyle::Windows, "D:PLAY.EXE", false, R"(C:\ProgramData)",
                   "d:", R"(d:\Kelvra.ini)", R"(C:\ProgramData\Kelvra)"},
        FolderCase{"WindowsOnlyOneTrailingSeparatorRemoved", PathStyle::Windows, R"(C:\Score\\PLAY.EXE)",
                   true, "", R"(c:\score\)", R"(c:\score\\Kelvra.ini)", R"(c:\score\)"},
        FolderCase{"WindowsLowerCasesExactlyAToZ", PathStyle::Windows, R"(C:\AZ@[\PLAY.EXE)", true, "",
                   R"(c:\az@[)", R"(c:\az@[\Kelvra.ini)", R"(c:\az@[)"},
        FolderCase{"WindowsNoFolderInPath", PathStyle::Windows, "PLAY.EXE", false, "", "", R"(\Kelvra.ini)",
                   ""},
        FolderCase{"PosixKeepsLetterCase", PathStyle::Posix, "/opt/Kelvra/bin/kelvra", false, "/etc/xdg",
                   "/opt/Kelvra/bin", "/opt/Kelvra/bin/Kelvra.ini", "/etc/xdg/Kelvra"},
        FolderCase{"PosixFileBesideProgram", PathStyle::Posix, "/opt/Kelvra/bin/kelvra", true, "/etc/xdg",
                   "/opt/Kelvra/bin", "/opt/Kelvra/bin/Kelvra.ini", "/opt/Kelvra/bin"},
        FolderCase{"PosixProgramAtRoot", PathStyle::Posix, "/kelvra", true, "/etc/xdg", "", "/Kelvra.ini",
                   ""},
        FolderCase{"PosixBackslashIsAName", PathStyle::Posix, R"(/home/a\b/kelvra)", false, "/etc/xdg",
                   R"(/home/a\b)", R"(/home/a\b/Kelvra.ini)", "/etc/xdg/Kelvra"}),
    kelvra::test::CaseName());

struct XdgCase {
    const char* name;
    const char* value;             // null: the variable is unset
    std::string installed;         // the install's own configuration folder; empty: none
    std::vector<std::string> held; // the folders that hold a "Kelvra" folder
    std::string common;
};

std::ostream& operator<<(std::ostream& out, const XdgCase& c) { return out << c.name; }

class XdgCommonFolder : public ::testing::TestWithParam<XdgCase> {};

// holds records every folder asked about and answers from held. "RelativeEntrySkipped" shows that
// "conf" is passed over even though held lists it. In "InstallsFolderAfterEntriesWithoutKelvra",
// held also has /etc/xdg, yet the install's folder wins, so it is tried before the /etc/xdg
// fallback.
TEST_P(XdgCommonFolder, TakesFirstAbsoluteEntryThenTheInstallsFolderHoldingKelvra)
{
    const XdgCase& c = GetParam();
    std::vector<std::string> asked;
    const auto holds = [&](const std::string& folder) {
        asked.push_back(folder);
        return std::find(c.held.begin(), c.held.end(), folder) != c.held.end();
    };
    EXPECT_EQ(kelvra::CommonFolderFromXdg(c.value, c.installed, holds), c.common);
    // An empty folder would be the current one: never asked about.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), std::string()), 0);
}

// Trailing slashes are removed ("/srv/conf//" becomes "/srv/conf"), and both "/" and "//" become
// "/". When no entry and no install folder holds Kelvra, the result is "/etc/xdg".
INSTANTIATE_TEST_SUITE_P(
    Startup, XdgCommonFolder,
    ::testing::Values(
        XdgCase{"Unset", nullptr, "", {}, "/etc/xdg"}, XdgCase{"Empty", "", "", {}, "/etc/xdg"},
        XdgCase{
            "SingleHoldingKelvra", "/etc/xdg/xdg-plasma", "", {"/etc/xdg/xdg-plasma"}, "/etc/xdg/xdg-plasma"},
        XdgCase{"SingleWithoutKelvra", "/etc/xdg/xdg-plasma", "", {}, "/etc/xdg"},
        XdgCase{"FirstOfSeveralHoldingKelvra",
                "/usr/local/etc/xdg:/etc/xdg",
                "",
                {"/usr/local/etc/xdg", "/etc/xdg"},
                "/usr/local/etc/xdg"},
        XdgCase{"SessionFolderWithoutKelvraPassedOver",
                "/etc/xdg/xdg-ubuntu:/etc/xdg",
                "",
                {"/etc/xdg"},
                "/etc/xdg"},
        XdgCase{"ReadOnlyStoreWithoutKelvraPassedOver",
                "/nix/store/abc-xdg:/srv/conf",
                "",
                {"/srv/conf"},
                "/srv/conf"},
        XdgCase{"NoEntryHoldsKelvra", "/usr/local/etc/xdg:/srv/conf", "", {}, "/etc/xdg"},
        XdgCase{"EmptyFirstEntrySkipped", ":/srv/conf", "", {"/srv/conf"}, "/srv/conf"},
        XdgCase{"RelativeEntrySkipped", "conf:/srv/conf", "", {"conf", "/srv/conf"}, "/srv/conf"},
        XdgCase{"OnlyRelativeEntries", "conf:other", "", {"conf", "other"}, "/etc/xdg"},
        XdgCase{"TrailingSlashRemoved", "/srv/conf/", "", {"/srv/conf"}, "/srv/conf"},
        XdgCase{"RootStaysRoot", "/", "", {"/"}, "/"}, XdgCase{"DoubleSlashIsRoot", "//", "", {"/"}, "/"},
        XdgCase{"TrailingSlashesRemoved", "/srv/conf//", "", {"/srv/conf"}, "/srv/conf"},
        XdgCase{"InstallsFolderWhenNoEntryIsSet",
                nullptr,
                "/home/u/.local/etc/xdg",
                {"/home/u/.local/etc/xdg", "/etc/xdg"},
                "/home/u/.local/etc/xdg"},
        XdgCase{"EntryHoldingKelvraWinsOverTheInstallsFolder",
                "/srv/conf",
                "/opt/k/etc/xdg",
                {"/srv/conf", "/opt/k/etc/xdg"},
                "/srv/conf"},
        XdgCase{"InstallsFolderAfterEntriesWithoutKelvra",
                "/etc/xdg/xdg-ubuntu:/srv/conf",
                "/opt/k/etc/xdg",
                {"/opt/k/etc/xdg", "/etc/xdg"},
                "/opt/k/etc/xdg"},
        XdgCase{"InstallsFolderWithoutKelvraGivesEtcXdg", "/srv/conf", "/opt/k/etc/xdg", {}, "/etc/xdg"},
        XdgCase{"InstalledInEtcXdg", nullptr, "/etc/xdg", {"/etc/xdg"}, "/etc/xdg"}),
    kelvra::test::CaseName());

struct InstalledCase {
    const char* name;
    std::string appFolder;
    std::string recorded; // the configuration folder as the build recorded it
    std::string folder;
};

std::ostream& operator<<(std::ostream& out, const InstalledCase& c) { return out << c.name; }

class InstalledConfig : public ::testing::TestWithParam<InstalledCase> {};

// A relative recorded folder is resolved against the program folder: "/usr/local/bin" and
// "../etc/xdg" give "/usr/local/etc/xdg". A ".." above the root stays at the root, so "/bin" with
// "../../etc/xdg" gives "/etc/xdg". An absolute folder is taken as it is even with no program
// folder; nothing recorded, or a relative folder with no program folder, gives "".
TEST_P(InstalledConfig, ResolvesTheRecordedFolderFromTheProgramFolder)
{
    const InstalledCase& c = GetParam();
    EXPECT_EQ(kelvra::InstalledConfigFolder(c.appFolder, c.recorded), c.folder);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, InstalledConfig,
    ::testing::Values(
        InstalledCase{"UsrLocal", "/usr/local/bin", "../etc/xdg", "/usr/local/etc/xdg"},
        InstalledCase{"PrefixInHome", "/home/u/.local/bin", "../etc/xdg", "/home/u/.local/etc/xdg"},
        InstalledCase{"GamesFolder", "/opt/Darts/games", "../etc/xdg", "/opt/Darts/etc/xdg"},
        InstalledCase{"DeeperBindir", "/srv/k/lib/kelvra/bin", "../../../etc/xdg", "/srv/k/etc/xdg"},
        InstalledCase{"AbsoluteTakenAsIs", "/usr/bin", "/etc/xdg", "/etc/xdg"},
        InstalledCase{"AbsoluteWithoutProgramFolder", "", "/etc/xdg", "/etc/xdg"},
        InstalledCase{"AbsoluteTrailingSlashRemoved", "/usr/bin", "/etc/xdg/", "/etc/xdg"},
        InstalledCase{"TrailingSlashRemoved", "/usr/local/bin", "../etc/xdg/", "/usr/local/etc/xdg"},
        InstalledCase{"SameFolder", "/opt/k", ".", "/opt/k"},
        InstalledCase{"NothingAboveTheRoot", "/bin", "../../etc/xdg", "/etc/xdg"},
        InstalledCase{"NoneRecorded", "/usr/local/bin", "", ""},
        InstalledCase{"RelativeWithUnknownProgramFolder", "", "../etc/xdg", ""}),
    kelvra::test::CaseName());

struct FolderPartCase {
    const char* name;
    std::string path;
    PathStyle style;
    std::string folder;
};

std::ostream& operator<<(std::ostream& out, const FolderPartCase& c) { return out << c.name; }

class FolderPart : public ::testing::TestWithParam<FolderPartCase> {};

// The folder keeps its separator: "C:\a\b.exe" gives "C:\a\". In Windows style a colon also
// splits, so "C:b.exe" gives "C:". In POSIX style only "/" does, so "a\b:c" has no folder part.
TEST_P(FolderPart, SplitsAtTheLastSeparatorOfTheStyle)
{
    const FolderPartCase& c = GetParam();
    EXPECT_EQ(kelvra::FolderPart(c.path, c.style), c.folder);
    for (const CutViews::Cut& cut : CutViews(c.path, SeparatorsAfter))
        EXPECT_EQ(kelvra::FolderPart(cut.view, c.style), c.folder) << cut.label;
}

INSTANTIATE_TEST_SUITE_P(
    Startup, FolderPart,
    ::testing::Values(FolderPartCase{"WindowsFolders", R"(C:\a\b.exe)", PathStyle::Windows, R"(C:\a\)"},
                      FolderPartCase{"WindowsDriveColon", "C:b.exe", PathStyle::Windows, "C:"},
                      FolderPartCase{"WindowsNoSeparator", "b.exe", PathStyle::Windows, ""},
                      FolderPartCase{"WindowsSeparatorFirst", R"(\b.exe)", PathStyle::Windows, R"(\)"},
                      FolderPartCase{"PosixFolders", "/a/b", PathStyle::Posix, "/a/"},
                      FolderPartCase{"PosixProgramAtRoot", "/kelvra", PathStyle::Posix, "/"},
                      FolderPartCase{"PosixOnlyRoot", "/", PathStyle::Posix, "/"},
                      FolderPartCase{"PosixWindowsSeparatorsAreNames", R"(a\b:c)", PathStyle::Posix, ""},
                      FolderPartCase{"Empty", "", PathStyle::Posix, ""}),
    kelvra::test::CaseName());

TEST(GetShellFolder, OnlyTheCommonDataFolderIsKnown)
{
#ifndef _WIN32
    EXPECT_EQ(kelvra::GetShellFolder(26), ""); // CSIDL_APPDATA has no stand-in here
#endif
    // The common data folder id must give a non-empty folder on every platform.
    EXPECT_FALSE(kelvra::GetShellFolder(kelvra::CommonAppDataCsidl).empty());
}

} // namespace
