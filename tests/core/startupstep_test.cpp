// The real start-up step, run in a copy of a small probe program placed in a
// temporary folder, with the common folder pointed at another temporary one.
// SPDX-License-Identifier: MIT
#include "childprocess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32

namespace fs = std::filesystem;

namespace {

class StartupStep : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "kelvra-startup-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        // An upper-case letter shows that the program folder keeps its case.
        programFolder = root / "Prog";
        commonFolder = root / "common";
        fs::create_directories(programFolder);
        fs::create_directories(commonFolder);
        probe = programFolder / "startup_probe";
        fs::copy_file(KELVRA_STARTUP_PROBE, probe);
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    // The two lines the probe prints: the program folder and the settings folder.
    std::vector<std::string> RunProbe() const { return RunProbe(commonFolder.string()); }

    // The probe dies with this test, and is killed should it hang. It is
    // given the install's configuration folder as the build would record it.
    std::vector<std::string> RunProbe(const std::string& xdgConfigDirs,
                                      const std::string& installedConfigFolder = "") const
    {
        const kelvra::test::ProgramRun run =
            kelvra::test::RunBoundProgram({probe.string(), installedConfigFolder},
                                          {"XDG_CONFIG_DIRS=" + xdgConfigDirs}, std::chrono::seconds(30));
        EXPECT_FALSE(run.end.TimedOut()) << "the probe hung and was killed";
        EXPECT_TRUE(run.end.ExitedWith(0));
        std::vector<std::string> lines;
        std::string_view rest = run.output;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            lines.emplace_back(rest.substr(0, end));
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        }
        return lines;
    }

    // Every path below the temporary root, to show that nothing was created.
    std::vector<fs::path> Tree() const
    {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(root))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    fs::path root;
    fs::path programFolder;
    fs::path commonFolder;
    fs::path probe;
};

TEST_F(StartupStep, SettingsFilePathInProgramIsChosen)
{
    std::ofstream(programFolder / "Kelvra.ini") << "[Def]\n";
    const auto lines = RunProbe();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], programFolder.string());
    EXPECT_EQ(lines[1], programFolder.string());
}

TEST_F(StartupStep, FolderNamedLikeTheSettingsFileDoesNotCount)
{
    fs::create_directory(programFolder / "Kelvra.ini");
    fs::create_directory(commonFolder / "Kelvra");
    const auto lines = RunProbe();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (commonFolder / "Kelvra").string());
}

TEST_F(StartupStep, WithoutFileTheCommonSubfolderIsChosenAndNothingCreated)
{
    fs::create_directory(commonFolder / "Kelvra");
    const auto before = Tree();
    const auto lines = RunProbe();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], programFolder.string());
    EXPECT_EQ(lines[1], (commonFolder / "Kelvra").string());
    EXPECT_EQ(Tree(), before);
}

TEST_F(StartupStep, EntryWithoutKelvraFolderIsPassedOverAndNothingCreated)
{
    // As a desktop session puts its own folder first: the settings stay where they are.
    const fs::path sessionFolder = root / "xdg-session";
    fs::create_directory(sessionFolder);
    fs::create_directory(commonFolder / "Kelvra");
    const auto before = Tree();
    const auto lines = RunProbe(sessionFolder.string() + ":" + commonFolder.string());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (commonFolder / "Kelvra").string());
    EXPECT_EQ(Tree(), before);
}

TEST_F(StartupStep, NoEntryWithKelvraFolderGivesEtcXdg)
{
    const auto before = Tree();
    const auto lines = RunProbe(commonFolder.string());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "/etc/xdg/Kelvra");
    EXPECT_FALSE(fs::exists(commonFolder / "Kelvra"));
    EXPECT_EQ(Tree(), before);
}

TEST_F(StartupStep, FileBesideProgramWinsOverOneInTheCommonFolder)
{
    fs::create_directory(commonFolder / "Kelvra");
    std::ofstream(commonFolder / "Kelvra" / "Kelvra.ini") << "[Def]\n";
    std::ofstream(programFolder / "Kelvra.ini") << "[Def]\n";
    const auto lines = RunProbe();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], programFolder.string());
}

TEST_F(StartupStep, InstallsOwnFolderFoundFromTheProgramFolder)
{
    // As installed under a prefix: <prefix>/bin/kelvra and <prefix>/etc/xdg/Kelvra.
    fs::create_directories(root / "etc" / "xdg" / "Kelvra");
    const auto before = Tree();
    const auto lines = RunProbe(commonFolder.string(), "../etc/xdg");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (root / "etc" / "xdg" / "Kelvra").string());
    EXPECT_EQ(Tree(), before);
}

TEST_F(StartupStep, EntryHoldingKelvraWinsOverTheInstallsOwnFolder)
{
    fs::create_directories(root / "etc" / "xdg" / "Kelvra");
    fs::create_directory(commonFolder / "Kelvra");
    const auto lines = RunProbe(commonFolder.string(), "../etc/xdg");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], (commonFolder / "Kelvra").string());
}

TEST_F(StartupStep, InstallsOwnFolderWithoutKelvraGivesEtcXdg)
{
    fs::create_directories(root / "etc" / "xdg");
    const auto lines = RunProbe(commonFolder.string(), "../etc/xdg");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "/etc/xdg/Kelvra");
}

} // namespace

#endif
