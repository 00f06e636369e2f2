// The real start-up step, run in a copy of a small probe program placed in a
// temporary folder, with the common folder pointed at another temporary one.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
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

    std::vector<std::string> RunProbe(const std::string& xdgConfigDirs) const
    {
        const std::string command = "XDG_CONFIG_DIRS='" + xdgConfigDirs + "' '" + probe.string() + "'";
        std::vector<std::string> lines;
        FILE* pipe = popen(command.c_str(), "r");
        if (!pipe)
            return lines;
        std::array<char, 4096> buffer{};
        while (fgets(buffer.data(), buffer.size(), pipe)) {
            std::string line(buffer.data());
            if (!line.empty() && line.back() == '\n')
                line.pop_back();
            lines.push_back(line);
        }
        EXPECT_EQ(pclose(pipe), 0);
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

} // namespace

#endif
