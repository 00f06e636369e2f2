// The real start-up step on Windows (or Wine): a copy of the probe program is
// started from a temporary folder with a capital letter in its name, with or
// without a settings file beside it, and its two folders are checked against
// the system's own answers. All calls are the ANSI ones the program uses.
// SPDX-License-Identifier: MIT
#include "casename.h"

#include <gtest/gtest.h>

// shlobj.h needs the types of windows.h.
#include <windows.h>

#include <shlobj.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

enum class Beside { Nothing, File, FolderOfThatName };

struct StepCase {
    const char* name;
    std::string programFolderName;
    Beside beside;
    std::string besideName;
    bool settingsBesideProgram; // expected: DataFolder is the program folder
};

std::ostream& operator<<(std::ostream& out, const StepCase& c) { return out << c.name; }

std::string AsciiLower(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string FolderOfThisProgram()
{
    char buffer[MAX_PATH + 1] = {};
    const DWORD length = GetModuleFileNameA(nullptr, buffer, MAX_PATH);
    std::string path(buffer, length);
    return path.substr(0, path.find_last_of('\\'));
}

// What the shell answers for the common application-data folder, asked here
// directly rather than through the code under test.
std::string CommonAppDataFolder()
{
    char buffer[MAX_PATH + 1] = {};
    if (SHGetFolderPathA(nullptr, CSIDL_COMMON_APPDATA, nullptr, SHGFP_TYPE_CURRENT, buffer) < 0)
        return {};
    return buffer;
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

struct ProbeRun {
    DWORD exitCode = 1;
    std::vector<std::string> lines;
};

// Starts the program at `exePath` with its standard output on a pipe and
// collects what it prints, one entry a line.
ProbeRun RunProgram(const std::string& exePath)
{
    ProbeRun run;
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    if (!CreatePipe(&readEnd, &writeEnd, &inherit, 0))
        return run;
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);

    STARTUPINFOA startup{};
    startup.cb = sizeof(startup);
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = writeEnd;
    startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
    PROCESS_INFORMATION process{};
    std::string commandLine = "\"" + exePath + "\"";
    const BOOL started = CreateProcessA(exePath.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(writeEnd);
    if (!started) {
        CloseHandle(readEnd);
        return run;
    }

    std::string output;
    char buffer[4096];
    DWORD count = 0;
    while (ReadFile(readEnd, buffer, sizeof(buffer), &count, nullptr) && count > 0)
        output.append(buffer, count);
    CloseHandle(readEnd);
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &run.exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);

    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos)
            end = output.size();
        std::string line = output.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        run.lines.push_back(line);
        start = end + 1;
    }
    return run;
}

class StartupStepOnWindows : public ::testing::TestWithParam<StepCase> {
protected:
    void SetUp() override
    {
        char temp[MAX_PATH + 1] = {};
        const DWORD length = GetTempPathA(MAX_PATH, temp);
        ASSERT_GT(length, 0u);
        std::string base(temp, length);
        if (base.back() != '\\')
            base += '\\';
        for (int attempt = 0; attempt < 100 && root.empty(); ++attempt) {
            const std::string candidate = base + "kelvra-startup-" + std::to_string(GetCurrentProcessId()) +
                                          "-" + std::to_string(GetTickCount()) + "-" +
                                          std::to_string(attempt);
            if (CreateDirectoryA(candidate.c_str(), nullptr))
                root = candidate;
        }
        ASSERT_FALSE(root.empty());
    }

    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(fs::path(root), ignored);
    }

    // Every path below the temporary root, to show that nothing was created.
    [[nodiscard]] std::vector<fs::path> Tree() const
    {
        std::vector<fs::path> paths;
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(root)))
            paths.push_back(entry.path());
        std::sort(paths.begin(), paths.end());
        return paths;
    }

    std::string root;
};

TEST_P(StartupStepOnWindows, FixesLowerCasedProgramFolderAndSettingsFolder)
{
    const StepCase& c = GetParam();
    if (c.programFolderName.find('\xC9') != std::string::npos && GetACP() != 1250 && GetACP() != 1252)
        GTEST_SKIP() << "the ANSI code page " << GetACP() << " has no \xC9/\xE9 pair";

    const std::string programFolder = root + "\\" + c.programFolderName;
    ASSERT_TRUE(CreateDirectoryA(programFolder.c_str(), nullptr));
    const std::string probe = programFolder + "\\" + KELVRA_STARTUP_PROBE_NAME;
    const std::string built = FolderOfThisProgram() + "\\" + KELVRA_STARTUP_PROBE_NAME;
    ASSERT_TRUE(CopyFileA(built.c_str(), probe.c_str(), TRUE)) << built;

    const std::string besidePath = programFolder + "\\" + c.besideName;
    if (c.beside == Beside::File) {
        const HANDLE file = CreateFileA(besidePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, "[Def]\r\n", 7, &written, nullptr);
        CloseHandle(file);
    } else if (c.beside == Beside::FolderOfThatName) {
        ASSERT_TRUE(CreateDirectoryA(besidePath.c_str(), nullptr));
    }

    const std::string common = CommonAppDataFolder();
    ASSERT_FALSE(common.empty());
    const std::string commonSubfolder = common + "\\Kelvra";
    const bool commonSubfolderExisted = PathExists(commonSubfolder);
    const auto before = Tree();

    const ProbeRun run = RunProgram(probe);

    EXPECT_EQ(run.exitCode, 0u);
    ASSERT_EQ(run.lines.size(), 2u);
    // The temporary folder's own capitals (Wine's "Temp", for one) and the
    // folder name's are lower-cased too.
    std::string expectedProgramFolder = AsciiLower(programFolder);
    std::replace(expectedProgramFolder.begin(), expectedProgramFolder.end(), '\xC9', '\xE9');
    ASSERT_NE(expectedProgramFolder, programFolder);
    EXPECT_EQ(run.lines[0], expectedProgramFolder);
    EXPECT_EQ(run.lines[1], c.settingsBesideProgram ? expectedProgramFolder : commonSubfolder);

    EXPECT_EQ(Tree(), before);
    EXPECT_EQ(PathExists(commonSubfolder), commonSubfolderExisted);
}

INSTANTIATE_TEST_SUITE_P(
    Startup, StartupStepOnWindows,
    ::testing::Values(
        StepCase{"SettingsFilePathInProgramIsChosen", "Prog", Beside::File, "Kelvra.ini", true},
        StepCase{"WithoutFileTheCommonSubfolderIsChosen", "Prog", Beside::Nothing, "", false},
        StepCase{"FolderNamedLikeTheSettingsFileDoesNotCount", "Prog", Beside::FolderOfThatName, "Kelvra.ini",
                 false},
        StepCase{"FileNameMatchesWithoutRegardToCase", "Prog", Beside::File, "KELVRA.INI", true},
        StepCase{"AccentedCapitalIsLowerCasedAndFileFound", "Prog\xC9", Beside::File, "Kelvra.ini", true},
        StepCase{"AccentedCapitalWithoutFile", "Prog\xC9", Beside::Nothing, "", false}),
    kelvra::test::CaseName());

TEST(CommonAppDataOnWindows, ShellNamesTheMachineWideFolder)
{
    // Wine and every Windows since Vista put it at the system drive's ProgramData.
    const std::string common = CommonAppDataFolder();
    ASSERT_GE(common.size(), 3u);
    EXPECT_EQ(common.substr(1), R"(:\ProgramData)");
}

} // namespace
