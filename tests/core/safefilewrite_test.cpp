// The settings writer step by step: every failure, a kill at every step, the
// leftovers of killed saves, descriptors, and saves as an unprivileged user.
#include "settings/inifile.h"
#include "settings/safefilewrite.h"

#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iostream>
#include <ostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

using kelvra::IniFile;
using kelvra::IniFileError;
using kelvra::test::FolderEntries;
using kelvra::test::ReadBytes;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

struct TemporaryNameCase {
    const char* name;
    std::string entry;
    bool ours;
};

std::ostream& operator<<(std::ostream& out, const TemporaryNameCase& c) { return out << c.name; }

class TemporaryName : public ::testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryName, MatchesOnlyOurExactPattern)
{
    EXPECT_EQ(kelvra::IsTemporaryNameOf(GetParam().entry, "Kelvra.ini"), GetParam().ours);
}

INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, TemporaryName,
    ::testing::Values(TemporaryNameCase{"Ours", "Kelvra.ini.0123456789ab.tmp", true},
                      TemporaryNameCase{"AllDigitsNine", "Kelvra.ini.999999999999.tmp", true},
                      TemporaryNameCase{"UpperCaseHex", "Kelvra.ini.0123456789AB.tmp", false},
                      TemporaryNameCase{"ElevenDigits", "Kelvra.ini.0123456789a.tmp", false},
                      TemporaryNameCase{"ThirteenDigits", "Kelvra.ini.0123456789abc.tmp", false},
                      TemporaryNameCase{"NotHex", "Kelvra.ini.0123456789ag.tmp", false},
                      TemporaryNameCase{"OtherFile", "Other.ini.0123456789ab.tmp", false},
                      TemporaryNameCase{"OtherLetterCase", "kelvra.ini.0123456789ab.tmp", false},
                      TemporaryNameCase{"MoreAfter", "Kelvra.ini.0123456789ab.tmp.bak", false},
                      TemporaryNameCase{"OtherEnding", "Kelvra.ini.0123456789ab.txt", false},
                      TemporaryNameCase{"NoDot", "Kelvra.ini0123456789ab.tmp", false},
                      TemporaryNameCase{"TheFileItself", "Kelvra.ini", false}),
    [](const ::testing::TestParamInfo<TemporaryNameCase>& info) { return std::string(info.param.name); });

#ifdef _WIN32

const std::string OldText = "[Def]\r\nIndul=301\r\nKellKiszallo=0\r\n";
const std::string NewText = "[Def]\r\nIndul=701\r\nKellKiszallo=1\r\n";

void Save(const fs::path& file)
{
    IniFile(file.string()).WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "1"}});
}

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

#else

using kelvra::test::RecordingCalls;

const std::string OldText = "[Def]\nIndul=301\nKellKiszallo=0\n";
const std::string NewText = "[Def]\nIndul=701\nKellKiszallo=1\n";

void Save(const fs::path& file)
{
    IniFile(file.string()).WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "1"}});
}

unsigned ModeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Every descriptor this process holds, with what it refers to.
std::vector<std::string> OpenDescriptors()
{
    std::vector<std::string> fds;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        const fs::path target = fs::read_symlink(entry.path(), error);
        fds.push_back(entry.path().filename().string() + " -> " + target.string());
    }
    std::sort(fds.begin(), fds.end());
    return fds;
}

// The steps of one save without faults.
std::vector<std::string> StepsOfSave(unsigned mode, bool hardLink)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    ::chmod(folder.SettingsFile().c_str(), mode);
    if (hardLink)
        fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    RecordingCalls calls;
    const kelvra::FileSystemCallsOverride use(calls);
    Save(folder.SettingsFile());
    return calls.steps;
}

TEST(SafeFileWrite, ReplacementGivesFinalModeBeforeTheFirstByte)
{
    for (const unsigned mode : {0600U, 0640U, 0664U, 0666U}) {
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), mode), 0);
        RecordingCalls calls;
        {
            const kelvra::FileSystemCallsOverride use(calls);
            Save(folder.SettingsFile());
        }
        ASSERT_EQ(calls.createModes.size(), 1U);
        EXPECT_EQ(calls.createModes[0] & 077, 0U) << "created with rights for others";
        ASSERT_EQ(calls.modesAtFirstWrite.size(), 1U);
        EXPECT_EQ(calls.modesAtFirstWrite[0], mode);
        EXPECT_EQ(ModeOf(folder.SettingsFile()), mode);
        EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "rename"), 1);
    }
}

// One fault at each step of a save: a failure before the rename leaves the
// old file and no temporary file; after it the save has happened. Every
// descriptor opened is closed, none other.
struct FaultCase {
    const char* name;
    bool hardLink; // written in place
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class WriterFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriterFault, EveryFailedStepLeavesOldFileOrFinishedSave)
{
    const std::vector<std::string> steps = StepsOfSave(0600, GetParam().hardLink);
    const auto rename = std::find(steps.begin(), steps.end(), "rename");
    const auto firstWrite = std::find(steps.begin(), steps.end(), "write");
    // A save first reads the file; the writer's own steps begin at its lstat.
    const auto writerStart = std::find(steps.begin(), steps.end(), "lstat");
    const std::vector<std::string> descriptorsBefore = OpenDescriptors();
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step) + ": " + steps[step]);
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0600), 0);
        if (GetParam().hardLink)
            fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
        const std::vector<std::string> entries = FolderEntries(folder.Path());
        RecordingCalls calls;
        calls.failAt = static_cast<std::ptrdiff_t>(step);
        bool failed = false;
        {
            const kelvra::FileSystemCallsOverride use(calls);
            try {
                Save(folder.SettingsFile());
            } catch (const IniFileError&) {
                failed = true;
            }
        }
        ASSERT_GT(calls.steps.size(), step);
        EXPECT_TRUE(std::equal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(step) + 1,
                               calls.steps.begin()))
            << "the writer took other steps";
        EXPECT_TRUE(calls.openFds.empty()) << "a descriptor was left open";
        EXPECT_TRUE(calls.wrongCloses.empty()) << "closed a descriptor it did not open";
        EXPECT_EQ(FolderEntries(folder.Path()), entries) << "a file was left or lost";
        EXPECT_EQ(ModeOf(folder.SettingsFile()), 0600U);
        const bool lateStep =
            rename != steps.end() && step > static_cast<std::size_t>(rename - steps.begin());
        const bool listing = steps[step] == "list";
        // Nothing can be lost by closing what was only read.
        const bool closeAfterRead =
            steps[step] == "close" && step < static_cast<std::size_t>(writerStart - steps.begin());
        if (lateStep || listing || closeAfterRead) {
            EXPECT_FALSE(failed) << "the file was already saved";
            EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
        } else {
            EXPECT_TRUE(failed);
            if (!GetParam().hardLink || step <= static_cast<std::size_t>(firstWrite - steps.begin())) {
                EXPECT_EQ(ReadBytes(folder.SettingsFile()), OldText);
            }
        }
    }
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

INSTANTIATE_TEST_SUITE_P(SafeFileWrite, WriterFault,
                         ::testing::Values(FaultCase{"Replaced", false}, FaultCase{"WrittenInPlace", true}),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(SafeFileWrite, ShortAndInterruptedWritesStillWriteEverything)
{
    for (const bool hardLink : {false, true}) {
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        if (hardLink)
            fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
        RecordingCalls calls;
        calls.writeLimit = 1;
        const std::vector<std::string> steps = StepsOfSave(0644, hardLink);
        calls.failAt = std::find(steps.begin(), steps.end(), "write") - steps.begin();
        calls.failError = EINTR;
        {
            const kelvra::FileSystemCallsOverride use(calls);
            Save(folder.SettingsFile());
        }
        EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
        EXPECT_GT(std::count(calls.steps.begin(), calls.steps.end(), "write"),
                  static_cast<std::ptrdiff_t>(NewText.size()));
    }
}

TEST(SafeFileWrite, WriteWithoutProgressFailsInsteadOfLooping)
{
    class NoProgress : public RecordingCalls {
    public:
        ssize_t Write(int, const void*, size_t) override { return 0; }
    };
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    NoProgress calls;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        EXPECT_THROW(Save(folder.SettingsFile()), IniFileError);
    }
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), OldText);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

TEST(SafeFileWrite, SaveLeavesStandardDescriptorsAndNoOthers)
{
    TempFolder folder;
    const std::vector<std::string> before = OpenDescriptors();
    WriteBytes(folder.SettingsFile(), OldText);
    Save(folder.SettingsFile());
    fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    Save(folder.SettingsFile());
    EXPECT_THROW(Save(folder.Path() / "missing" / "Kelvra.ini"), IniFileError);
    EXPECT_EQ(OpenDescriptors(), before);
    for (const int fd : {0, 1, 2}) {
        EXPECT_EQ(::fcntl(fd, F_GETFD) == -1,
                  std::find_if(before.begin(), before.end(), [&](const std::string& s) {
                      return s.rfind(std::to_string(fd) + " ->", 0) == 0;
                  }) == before.end());
    }
}

// A kill at each step, done for real in a child process: the file holds the
// old settings or the new, both keys together; a temporary file left behind
// gives no one else more than the file itself gives, and the next save
// removes it.
TEST(SafeFileWrite, KillAtEveryStepLeavesOldOrNewAndNextSaveCleansUp)
{
    const std::vector<std::string> steps = StepsOfSave(0640, false);
    for (std::size_t step = 0; step <= steps.size(); ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0640), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            RecordingCalls calls;
            calls.killAt = static_cast<std::ptrdiff_t>(step);
            const kelvra::FileSystemCallsOverride use(calls);
            try {
                Save(folder.SettingsFile());
            } catch (...) {
                ::_exit(3);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        const std::string text = ReadBytes(folder.SettingsFile());
        EXPECT_TRUE(text == OldText || text == NewText) << text;
        for (const std::string& name : FolderEntries(folder.Path())) {
            if (name == "Kelvra.ini")
                continue;
            EXPECT_TRUE(kelvra::IsTemporaryNameOf(name, "Kelvra.ini")) << name;
            EXPECT_EQ(ModeOf(folder.Path() / name) & 007, 0U) << "readable by others: " << name;
        }
        IniFile(folder.SettingsFile().string()).WriteInteger("Def", "Indul", 180);
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
        EXPECT_EQ(ModeOf(folder.SettingsFile()), 0640U);
    }
}

TEST(SafeFileWrite, NextSaveRemovesOnlyOurOwnLeftovers)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    const std::vector<std::string> removed = {"Kelvra.ini.0123456789ab.tmp", "Kelvra.ini.ffffffffffff.tmp"};
    for (const std::string& name : removed)
        WriteBytes(folder.Path() / name, OldText);
    const std::vector<std::string> kept = {"Kelvra.ini.0123456789AB.tmp", "Kelvra.ini.0123.tmp",
                                           "Other.ini.0123456789ab.tmp", "Kelvra.ini.0123456789ab.tmp.bak"};
    for (const std::string& name : kept)
        WriteBytes(folder.Path() / name, "x");
    fs::create_directory(folder.Path() / "Kelvra.ini.aaaaaaaaaaaa.tmp");
    WriteBytes(folder.Path() / "target", "keep");
    fs::create_symlink(folder.Path() / "target", folder.Path() / "Kelvra.ini.bbbbbbbbbbbb.tmp");
    fs::create_directory(folder.Path() / "sub");
    WriteBytes(folder.Path() / "sub" / "Kelvra.ini.cccccccccccc.tmp", "x");
    bool othersFile = false;
    if (::geteuid() == 0) {
        WriteBytes(folder.Path() / "Kelvra.ini.dddddddddddd.tmp", "x");
        ASSERT_EQ(::chown((folder.Path() / "Kelvra.ini.dddddddddddd.tmp").c_str(), 65534, 65534), 0);
        othersFile = true;
    }

    Save(folder.SettingsFile());

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {"Kelvra.ini", "Kelvra.ini.aaaaaaaaaaaa.tmp",
                                     "Kelvra.ini.bbbbbbbbbbbb.tmp", "sub", "target"});
    if (othersFile)
        expected.emplace_back("Kelvra.ini.dddddddddddd.tmp");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(folder.Path() / "target"), "keep");
    EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "Kelvra.ini.cccccccccccc.tmp"));
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
}

TEST(SafeFileWrite, HardLinkIsKeptByWritingInPlace)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText + "; a longer tail that the save must cut off\n");
    fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    struct stat before {};
    ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &before), 0);
    RecordingCalls calls;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        IniFile(folder.SettingsFile().string())
            .WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "1"}});
    }
    struct stat after {};
    ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2U);
    EXPECT_EQ(ReadBytes(folder.Path() / "link.ini"),
              NewText + "; a longer tail that the save must cut off\n");
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "rename"), 0);
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "fsync"), 1);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Kelvra.ini", "link.ini"}));
}

TEST(SafeFileWrite, RootKeepsOwnerOfAnotherUsersFile)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root can give a file to another user";
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    ASSERT_EQ(::chown(folder.SettingsFile().c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0600), 0);
    Save(folder.SettingsFile());
    struct stat info {};
    ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 65534U);
    EXPECT_EQ(info.st_gid, 65534U);
    EXPECT_EQ(info.st_mode & 07777, 0600U);
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
}

// Saves made as the unprivileged user nobody (65534), in a child process of
// the root test run. Only the right to write the file matters, not the right
// to write its folder.
constexpr uid_t Nobody = 65534;

struct UserCase {
    const char* name;
    unsigned folderMode;
    bool folderIsNobodys;
    std::optional<unsigned> fileMode; // nothing: no file yet
    bool fileIsNobodys;
    bool hardLink;
    bool saved;
    bool sameFile; // written in place
};

std::ostream& operator<<(std::ostream& out, const UserCase& c) { return out << c.name; }

class SaveAsNobody : public ::testing::TestWithParam<UserCase> {};

TEST_P(SaveAsNobody, WritesWhereTheFileMayBeWritten)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the save as the unprivileged user nobody";
    const UserCase& c = GetParam();
    TempFolder root;
    ASSERT_EQ(::chmod(root.Path().c_str(), 0755), 0);
    const fs::path folder = root.Path() / "settings";
    const fs::path file = folder / "Kelvra.ini";
    fs::create_directory(folder);
    if (c.fileMode) {
        WriteBytes(file, OldText);
        ASSERT_EQ(::chmod(file.c_str(), *c.fileMode), 0);
        if (c.fileIsNobodys) {
            ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
        }
        if (c.hardLink)
            fs::create_hard_link(file, folder / "link.ini");
    }
    if (c.folderIsNobodys) {
        ASSERT_EQ(::chown(folder.c_str(), Nobody, Nobody), 0);
    }
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    struct stat before {};
    const bool existed = ::stat(file.c_str(), &before) == 0;

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
            ::_exit(4);
        try {
            Save(file);
        } catch (const IniFileError&) {
            ::_exit(1);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 4) << "could not become nobody";
    EXPECT_EQ(WEXITSTATUS(status), c.saved ? 0 : 1);
    if (!c.saved) {
        EXPECT_EQ(fs::exists(file), existed);
        if (existed) {
            EXPECT_EQ(ReadBytes(file), OldText);
        }
    } else {
        EXPECT_EQ(ReadBytes(file), NewText);
    }
    struct stat after {};
    if (existed) {
        ASSERT_EQ(::stat(file.c_str(), &after), 0);
        EXPECT_EQ(after.st_uid, before.st_uid) << "owner changed";
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        if (c.saved) {
            EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
        }
        if (c.hardLink) {
            EXPECT_EQ(ReadBytes(folder / "link.ini"), ReadBytes(file));
        }
    }
    for (const std::string& name : FolderEntries(folder))
        EXPECT_TRUE(name == "Kelvra.ini" || name == "link.ini") << "left behind: " << name;
}

INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, SaveAsNobody,
    ::testing::Values(
        UserCase{"WritableFileInRootsFolderWrittenInPlace", 0755, false, 0666, false, false, true, true},
        UserCase{"WritableFileInStickyFolderWrittenInPlace", 01777, false, 0666, false, false, true, true},
        UserCase{"WritableFileInOpenFolderKeepsRootAsOwner", 0777, false, 0666, false, false, true, true},
        UserCase{"OwnFileInOwnFolderReplaced", 0755, true, 0600, true, false, true, false},
        UserCase{"OwnFileInRootsFolderWrittenInPlace", 0755, false, 0600, true, false, true, true},
        UserCase{"OwnFileWithHardLinkWrittenInPlace", 0755, true, 0600, true, true, true, true},
        UserCase{"FileNotWritableForUserLeftAlone", 0777, false, 0644, false, false, false, false},
        UserCase{"NoFileAndFolderNotWritable", 0755, false, std::nullopt, false, false, false, false},
        UserCase{"NoFileInStickyFolderCreated", 01777, false, std::nullopt, false, false, true, false}),
    [](const ::testing::TestParamInfo<UserCase>& info) { return std::string(info.param.name); });

#endif

} // namespace
