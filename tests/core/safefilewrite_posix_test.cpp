// The settings file's reader and writer on POSIX, step by step: every failure
// and the error it reports, a kill at every step, short and interrupted reads
// and writes, leftovers of killed saves, descriptors, files swapped during a
// save, and saves by users who do not own the file.
// SPDX-License-Identifier: MIT
#include "settings/inifile.h"
#include "settings/safefilewrite.h"

#include "casename.h"
#include "childprocess.h"
#include "savetexts.h"
#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <grp.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using kelvra::IniFile;
using kelvra::IniFileError;
using kelvra::test::FolderEntries;
using kelvra::test::NewText;
using kelvra::test::OldText;
using kelvra::test::OtherIdentityCalls;
using kelvra::test::ReadBytes;
using kelvra::test::RecordingCalls;
using kelvra::test::Save;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

// Reads the mode with lstat, so a symbolic link gives its own bits, not its target's. It keeps the
// low twelve bits: permissions plus setuid, setgid and sticky, without the file-type bits. A
// failed lstat is recorded as a test failure, and the zeroed struct then yields 0.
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
    // /proc/self/fd holds one symbolic link per open descriptor of this process, named by its
    // number, whose target names the file, pipe or socket behind it.
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        // The error_code overload keeps a descriptor that vanishes between listing and reading
        // from throwing; the entry still appears with its number and an empty target.
        const fs::path target = fs::read_symlink(entry.path(), error);
        fds.push_back(entry.path().filename().string() + " -> " + target.string());
    }
    // Sorting makes two snapshots comparable with == however the directory orders its entries.
    std::sort(fds.begin(), fds.end());
    return fds;
}

// The steps of one save without faults.
std::vector<std::string> StepsOfSave(unsigned mode, bool hardLink)
{
    // The folder and its file live only for this call. The caller keeps just the names of the
    // recorded steps, as a map of where each kind of call falls in a save with the same mode and
    // link setup.
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    ::chmod(folder.SettingsFile().c_str(), mode);
    if (hardLink)
        fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    RecordingCalls calls;
    // The override lasts until the function returns, so the whole of Save is recorded, its read of
    // the file included.
    const kelvra::FileSystemCallsOverride use(calls);
    Save(folder.SettingsFile());
    return calls.steps;
}

// The temporary file is created with no group or other rights and has its final mode by the first
// write. createModes and modesAtFirstWrite are what RecordingCalls saw at the create and at the
// first write, so the looser final rights are given only once the mode is set, before any new byte
// is in the file.
TEST(SafeFileWrite, ReplacementGivesFinalModeBeforeTheFirstByte)
{
    for (const unsigned mode : {0600U, 0640U, 0664U, 0666U}) {
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), mode), 0);
        // A fresh recorder for each mode, so the vectors counted below hold one save's calls.
        RecordingCalls calls;
        {
            const kelvra::FileSystemCallsOverride use(calls);
            Save(folder.SettingsFile());
        }
        // One exclusive create per save; the mode passed to that create is checked, not the file's
        // later mode.
        ASSERT_EQ(calls.createModes.size(), 1U);
        EXPECT_EQ(calls.createModes[0] & 077, 0U) << "created with rights for others";
        ASSERT_EQ(calls.modesAtFirstWrite.size(), 1U);
        EXPECT_EQ(calls.modesAtFirstWrite[0], mode);
        EXPECT_EQ(ModeOf(folder.SettingsFile()), mode);
        // Exactly one rename: these saves take the replacement path, not the in-place one.
        EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "rename"), 1);
    }
}

// One fault at each step of a save: a failure before the rename leaves the
// old file and no temporary file; after it the save has happened. Every
// descriptor opened is closed, none other.
struct FaultCase {
    // Printed by the operator<< below, so gtest names a failing row by this text.
    const char* name;
    bool hardLink; // written in place
};

std::ostream& operator<<(std::ostream& out, const FaultCase& c) { return out << c.name; }

class WriterFault : public ::testing::TestWithParam<FaultCase> {};

// For each step index of a fault-free save, a fresh folder is set up and a save runs with the call
// at that index failing. The expected outcome depends on where that call lies: after the rename,
// or among the calls whose failure the writer tolerates, the save must succeed; otherwise it must
// fail.
TEST_P(WriterFault, EveryFailedStepLeavesOldFileOrFinishedSave)
{
    // Same mode and link setup as in the loop, so index i of steps is the call that failAt = i
    // makes fail.
    const std::vector<std::string> steps = StepsOfSave(0600, GetParam().hardLink);
    // end() when written in place; HardLinkIsKeptByWritingInPlace shows such saves record no
    // rename, so lateStep stays false for that row.
    const auto rename = std::find(steps.begin(), steps.end(), "rename");
    const auto firstWrite = std::find(steps.begin(), steps.end(), "write");
    // A save first reads the file; the writer's own steps begin at its lstat.
    const auto writerStart = std::find(steps.begin(), steps.end(), "lstat");
    // Taken once before the loop and compared after it, so a descriptor leaked by any of the
    // faulted saves shows up at the end.
    const std::vector<std::string> descriptorsBefore = OpenDescriptors();
    for (std::size_t step = 0; step < steps.size(); ++step) {
        SCOPED_TRACE("failing step " + std::to_string(step) + ": " + steps[step]);
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0600), 0);
        if (GetParam().hardLink)
            fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
        // The names before the save; the save must leave exactly these, with no temporary file
        // added and none lost.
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
        // The recorder reached the failing index, so the fault was really injected rather than the
        // save ending before it.
        ASSERT_GT(calls.steps.size(), step);
        // Up to and including the failed call, the save followed the fault-free path; a differing
        // prefix would mean the index no longer points at the intended call.
        EXPECT_TRUE(std::equal(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(step) + 1,
                               calls.steps.begin()))
            << "the writer took other steps";
        EXPECT_TRUE(calls.openFds.empty()) << "a descriptor was left open";
        EXPECT_TRUE(calls.wrongCloses.empty()) << "closed a descriptor it did not open";
        EXPECT_EQ(FolderEntries(folder.Path()), entries) << "a file was left or lost";
        EXPECT_EQ(ModeOf(folder.SettingsFile()), 0600U);
        // Once the rename has happened the new file is in place, so a failure after it must not be
        // reported as a failed save.
        const bool lateStep =
            rename != steps.end() && step > static_cast<std::size_t>(rename - steps.begin());
        // A save lists its folder to find leftovers of killed saves, as
        // NextSaveRemovesOnlyOurOwnLeftovers shows; a failing listing only skips that cleanup.
        const bool listing = steps[step] == "list";
        // Only "no right" from the system refuses the file (asked of users
        // other than root); any other answer leaves it to the write.
        const bool askedForTheRight = steps[step] == "faccessat";
        // Nothing can be lost by closing what was only read: the file before
        // the save, or for its access-control list.
        const bool closeAfterRead =
            steps[step] == "close" &&
            (step < static_cast<std::size_t>(writerStart - steps.begin()) || steps[step - 1] == "fgetxattr");
        // Tolerated failures: the save must report success, and the file must hold the new text.
        if (lateStep || listing || askedForTheRight || closeAfterRead) {
            EXPECT_FALSE(failed) << "the file was already saved";
            EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
        } else {
            EXPECT_TRUE(failed);
            // Writing in place overwrites the file's own bytes, so once a write may have reached
            // the file, its contents are not checked. Failing the first write itself, at step ==
            // firstWrite, still leaves the old text, since that write put nothing in the file.
            if (!GetParam().hardLink || step <= static_cast<std::size_t>(firstWrite - steps.begin())) {
                EXPECT_EQ(ReadBytes(folder.SettingsFile()), OldText);
            }
        }
    }
    // The whole process's descriptors after all passes, compared with the snapshot taken before
    // them.
    EXPECT_EQ(OpenDescriptors(), descriptorsBefore);
}

// One row takes the replacement path through a temporary file and a rename; the other has a second
// hard link, which makes the writer write in place.
INSTANTIATE_TEST_SUITE_P(SafeFileWrite, WriterFault,
                         ::testing::Values(FaultCase{"Replaced", false}, FaultCase{"WrittenInPlace", true}),
                         kelvra::test::CaseName());

// Writes that take only a few bytes each, the first of them interrupted in
// some rows: the file still gets every byte, one write per piece.
struct ShortWriteCase {
    const char* name;
    // Passed to RecordingCalls as writeLimit: the most bytes a single write call accepts.
    std::size_t bytesPerWrite;
    bool interrupted; // the first write fails with EINTR
    bool hardLink;    // written in place
};

std::ostream& operator<<(std::ostream& out, const ShortWriteCase& c) { return out << c.name; }

class ShortWrite : public ::testing::TestWithParam<ShortWriteCase> {};

// The writer must loop on short writes, retry a write that failed with EINTR, and issue one write
// per piece.
TEST_P(ShortWrite, StillWritesEverythingPieceByPiece)
{
    const ShortWriteCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    if (c.hardLink)
        fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    RecordingCalls calls;
    calls.writeLimit = c.bytesPerWrite;
    if (c.interrupted) {
        // The reference save gives the index of the first write. Failing that call with EINTR
        // makes the writer repeat it.
        const std::vector<std::string> steps = StepsOfSave(0644, c.hardLink);
        calls.failAt = std::find(steps.begin(), steps.end(), "write") - steps.begin();
        calls.failError = EINTR;
    }
    {
        const kelvra::FileSystemCallsOverride use(calls);
        Save(folder.SettingsFile());
    }
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
    // Ceiling division. For 3 bytes per write, (31 + 2) / 3 = 11 pieces, the last of one byte; an
    // interrupted row adds the failed first write, so 12 write steps are expected. At 1 byte per
    // write, 31 pieces plus 1.
    const std::size_t pieces = (NewText.size() + c.bytesPerWrite - 1) / c.bytesPerWrite;
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "write"),
              static_cast<std::ptrdiff_t>(pieces + (c.interrupted ? 1 : 0)));
}

// The new text is 31 bytes long, so for every size above one the last piece
// is shorter than the others.
INSTANTIATE_TEST_SUITE_P(SafeFileWrite, ShortWrite,
                         ::testing::Values(ShortWriteCase{"OneByteInterruptedReplaced", 1, true, false},
                                           ShortWriteCase{"OneByteInterruptedInPlace", 1, true, true},
                                           ShortWriteCase{"TwoBytesReplaced", 2, false, false},
                                           ShortWriteCase{"TwoBytesInPlace", 2, false, true},
                                           ShortWriteCase{"ThreeBytesInterruptedReplaced", 3, true, false},
                                           ShortWriteCase{"ThreeBytesInPlace", 3, false, true},
                                           ShortWriteCase{"FiveBytesReplaced", 5, false, false},
                                           ShortWriteCase{"FiveBytesInterruptedInPlace", 5, true, true},
                                           ShortWriteCase{"SevenBytesReplaced", 7, false, false},
                                           ShortWriteCase{"SevenBytesInPlace", 7, false, true}),
                         kelvra::test::CaseName());

// A write that reports zero bytes and no error would make a plain retry loop spin. The writer must
// turn it into IniFileError, keeping the old file and leaving no temporary file.
TEST(SafeFileWrite, WriteWithoutProgressFailsInsteadOfLooping)
{
    class NoProgress : public RecordingCalls {
    public:
        // Ignores its arguments and reports no progress for all calls, not only the first.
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

// Three saves in turn must leave the descriptor table as it was: a fresh save, an in-place save
// through a second link, and a save into a missing folder that fails.
TEST(SafeFileWrite, SaveLeavesStandardDescriptorsAndNoOthers)
{
    TempFolder folder;
    const std::vector<std::string> before = OpenDescriptors();
    WriteBytes(folder.SettingsFile(), OldText);
    Save(folder.SettingsFile());
    // The link is made after the first save, so the second save takes the in-place path.
    fs::create_hard_link(folder.SettingsFile(), folder.Path() / "link.ini");
    Save(folder.SettingsFile());
    EXPECT_THROW(Save(folder.Path() / "missing" / "Kelvra.ini"), IniFileError);
    EXPECT_EQ(OpenDescriptors(), before);
    // Whether descriptor 0, 1 or 2 is closed now must match whether it was absent from the
    // snapshot before. The saves must neither close an inherited standard descriptor nor leave one
    // of their own at that number.
    for (const int fd : {0, 1, 2}) {
        EXPECT_EQ(::fcntl(fd, F_GETFD) == -1,
                  std::find_if(before.begin(), before.end(), [&](const std::string& s) {
                      // A starts-with test. The space in the prefix keeps "1 ->" from matching the
                      // entry of descriptor 10, which starts with "10 ->".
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
    // Replacement path at mode 0640; the number of its steps fixes how many kill points are tried.
    const std::vector<std::string> steps = StepsOfSave(0640, false);
    // The range includes steps.size(), so the last pass sets killAt past the final recorded step.
    for (std::size_t step = 0; step <= steps.size(); ++step) {
        SCOPED_TRACE("killed before step " + std::to_string(step));
        TempFolder folder;
        WriteBytes(folder.SettingsFile(), OldText);
        ASSERT_EQ(::chmod(folder.SettingsFile().c_str(), 0640), 0);
        const pid_t child = kelvra::test::ForkBoundChild();
        ASSERT_GE(child, 0);
        // The child branch. _exit leaves without unwinding the stack or running exit handlers, so
        // the child's copies of the test's objects, the TempFolder among them, are not destroyed
        // there.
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
        const kelvra::test::ChildEnd end = kelvra::test::WaitBoundChild(child, std::chrono::seconds(30));
        // A status of 3 would mark a save that threw in the child.
        ASSERT_TRUE(end.ExitedWith(0));
        const std::string text = ReadBytes(folder.SettingsFile());
        // The whole file is compared, so a mix of old and new keys fails here.
        EXPECT_TRUE(text == OldText || text == NewText) << text;
        for (const std::string& name : FolderEntries(folder.Path())) {
            if (name == "Kelvra.ini")
                continue;
            EXPECT_TRUE(kelvra::IsTemporaryNameOf(name, "Kelvra.ini")) << name;
            // The settings file is 0640, giving others nothing, so a leftover must give them
            // nothing either.
            EXPECT_EQ(ModeOf(folder.Path() / name) & 007, 0U) << "readable by others: " << name;
        }
        // A further save in the parent, through IniFile with no recorder, must remove the
        // leftovers and keep the mode 0640.
        IniFile(folder.SettingsFile().string()).WriteInteger("Def", "Indul", 180);
        EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
        EXPECT_EQ(ModeOf(folder.SettingsFile()), 0640U);
    }
}

// Leftovers are matched by the exact shape of the name, by kind and by owner, within the settings
// folder alone.
TEST(SafeFileWrite, NextSaveRemovesOnlyOurOwnLeftovers)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), OldText);
    // These two have the shape the save removes: the base name, a dot, twelve lowercase
    // hexadecimal digits and ".tmp".
    const std::vector<std::string> removed = {"Kelvra.ini.0123456789ab.tmp", "Kelvra.ini.ffffffffffff.tmp"};
    for (const std::string& name : removed)
        WriteBytes(folder.Path() / name, OldText);
    // Each differs from that shape in one way: uppercase digits, four digits instead of twelve,
    // another base name, or a further suffix.
    const std::vector<std::string> kept = {"Kelvra.ini.0123456789AB.tmp", "Kelvra.ini.0123.tmp",
                                           "Other.ini.0123456789ab.tmp", "Kelvra.ini.0123456789ab.tmp.bak"};
    for (const std::string& name : kept)
        WriteBytes(folder.Path() / name, "x");
    // A folder with a matching name must stay.
    fs::create_directory(folder.Path() / "Kelvra.ini.aaaaaaaaaaaa.tmp");
    WriteBytes(folder.Path() / "target", "keep");
    // A symbolic link with a matching name stays, and the file it points to keeps its contents.
    fs::create_symlink(folder.Path() / "target", folder.Path() / "Kelvra.ini.bbbbbbbbbbbb.tmp");
    fs::create_directory(folder.Path() / "sub");
    // A matching name in a subfolder stays: only the settings folder itself is searched.
    WriteBytes(folder.Path() / "sub" / "Kelvra.ini.cccccccccccc.tmp", "x");
    bool othersFile = false;
    // Only root can give a file to another user. Run as root, a matching file owned by user 65534
    // must stay too.
    if (::geteuid() == 0) {
        WriteBytes(folder.Path() / "Kelvra.ini.dddddddddddd.tmp", "x");
        ASSERT_EQ(::chown((folder.Path() / "Kelvra.ini.dddddddddddd.tmp").c_str(), 65534, 65534), 0);
        othersFile = true;
    }

    Save(folder.SettingsFile());

    std::vector<std::string> expected = kept;
    // Besides the kept names: the saved file, the matching folder and link, the subfolder and the
    // link's target.
    expected.insert(expected.end(), {"Kelvra.ini", "Kelvra.ini.aaaaaaaaaaaa.tmp",
                                     "Kelvra.ini.bbbbbbbbbbbb.tmp", "sub", "target"});
    if (othersFile)
        expected.emplace_back("Kelvra.ini.dddddddddddd.tmp");
    // FolderEntries is compared as a sorted list here and in the other tests.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(FolderEntries(folder.Path()), expected);
    EXPECT_EQ(ReadBytes(folder.Path() / "target"), "keep");
    EXPECT_TRUE(fs::exists(folder.Path() / "sub" / "Kelvra.ini.cccccccccccc.tmp"));
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), NewText);
}

// A second hard link makes the save write in place: the inode stays, and both names still share
// it.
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
        // Two keys set in one save.
        IniFile(folder.SettingsFile().string())
            .WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "1"}});
    }
    struct stat after {};
    ASSERT_EQ(::stat(folder.SettingsFile().c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_nlink, 2U);
    // Read through the other name: NewText followed by the comment line of the old file.
    EXPECT_EQ(ReadBytes(folder.Path() / "link.ini"),
              NewText + "; a longer tail that the save must cut off\n");
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "rename"), 0);
    // A single fsync, of the file itself; without a rename no temporary file needs flushing.
    EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "fsync"), 1);
    EXPECT_EQ(FolderEntries(folder.Path()), (std::vector<std::string>{"Kelvra.ini", "link.ini"}));
}

// Set up and saved as root. The saved file must carry the old owner, group and mode over,
// whichever path the writer takes.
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

// One row of the nobody tests: how the folder and file are set up, and what the save must do.
struct UserCase {
    const char* name;
    unsigned folderMode;
    bool folderIsNobodys;
    // std::nullopt makes CheckSaveAsNobody create no file at all.
    std::optional<unsigned> fileMode; // nothing: no file yet
    bool fileIsNobodys;
    bool hardLink;
    // Whether the save must succeed (child exit 0) or fail with IniFileError (exit 1).
    bool saved;
    // After a successful save, compared with whether the file's inode was kept.
    bool sameFile; // written in place
};

std::ostream& operator<<(std::ostream& out, const UserCase& c) { return out << c.name; }

// Rights given through access-control lists, on top of the modes: entries
// as setfacl -m takes them, or nullptr.
struct AclGrants {
    const char* file = nullptr;
    const char* folder = nullptr;
};

// Whether the entry `entry` was added to the access-control list of `path`.
bool GrantThroughAcl(const fs::path& path, const char* entry)
{
    // Runs setfacl with a 30-second bound; true only when it exits with status 0.
    const kelvra::test::ProgramRun run = kelvra::test::RunBoundProgram(
        {"/usr/bin/setfacl", "-m", entry, path.string()}, {}, std::chrono::seconds(30));
    return run.end.ExitedWith(0);
}

// Prepares the folder and the file as the row says, saves as nobody and
// checks the outcome.
void CheckSaveAsNobody(const UserCase& c, const AclGrants& acl = {})
{
    // Root sets up the folder in the parent, the save runs as nobody in a child, and the parent
    // then checks contents, owner, mode, inode and leftovers.
    TempFolder root;
    // nobody needs search rights on the folders above the settings folder to reach the file.
    ASSERT_EQ(::chmod(root.Path().c_str(), 0755), 0);
    const fs::path folder = root.Path() / "settings";
    const fs::path file = folder / "Kelvra.ini";
    fs::create_directory(folder);
    // No file is made when the row's fileMode is empty.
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
    // The folder's mode is set after the file and the link are made inside it.
    ASSERT_EQ(::chmod(folder.c_str(), c.folderMode), 0);
    if (acl.file != nullptr) {
        ASSERT_TRUE(GrantThroughAcl(file, acl.file)) << "setfacl failed on the file";
    }
    if (acl.folder != nullptr) {
        ASSERT_TRUE(GrantThroughAcl(folder, acl.folder)) << "setfacl failed on the folder";
    }
    struct stat before {};
    // Recorded before the save; existed decides what the checks below may compare.
    const bool existed = ::stat(file.c_str(), &before) == 0;

    const pid_t child = kelvra::test::ForkBoundChild();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A change of user clears the death signal; set it again.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0 ||
            ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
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
    const kelvra::test::ChildEnd end = kelvra::test::WaitBoundChild(child, std::chrono::seconds(30));
    ASSERT_FALSE(end.TimedOut());
    const int status = *end.status;
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 4) << "could not become nobody";
    // A refused save must fail with IniFileError, not another exception.
    EXPECT_EQ(WEXITSTATUS(status), c.saved ? 0 : 1);
    if (!c.saved) {
        // A refused save neither creates nor removes the file.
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
        // The owner stays, whether the file was written in place or replaced.
        EXPECT_EQ(after.st_uid, before.st_uid) << "owner changed";
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        if (c.saved) {
            // The same inode means written in place; a new one means replaced.
            EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
        }
        if (c.hardLink) {
            // With a second link, both names must show the same bytes.
            EXPECT_EQ(ReadBytes(folder / "link.ini"), ReadBytes(file));
        }
    }
    // No temporary file of the child's save remains.
    for (const std::string& name : FolderEntries(folder))
        EXPECT_TRUE(name == "Kelvra.ini" || name == "link.ini") << "left behind: " << name;
}

class SaveAsNobody : public ::testing::TestWithParam<UserCase> {};

TEST_P(SaveAsNobody, WritesWhereTheFileMayBeWritten)
{
    // Becoming nobody with setuid needs root.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the save as the unprivileged user nobody";
    CheckSaveAsNobody(GetParam());
}

// Fields in order: folder mode, folder is nobody's, file mode, file is nobody's, hard link, saved,
// written in place. A root-owned 0666 file in a folder open to all (0777) is written in place, so
// root stays its owner. A root-owned 0644 file in the same kind of folder is refused, although
// nobody could rename a new file over it.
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
    kelvra::test::CaseName());

// Rows that add access-control entries on top of the modes.
struct AclCase {
    const char* name;
    AclGrants acl;
    UserCase user; // its name unused
};

std::ostream& operator<<(std::ostream& out, const AclCase& c) { return out << c.name; }

class SaveAsNobodyWithAcl : public ::testing::TestWithParam<AclCase> {};

// The system decides who may write, access-control lists included; the
// permission bits alone do not tell.
TEST_P(SaveAsNobodyWithAcl, WritesWhereTheListGivesTheRight)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the save as the unprivileged user nobody";
    CheckSaveAsNobody(GetParam().user, GetParam().acl);
}

// With "u:65534:r" on a 0666 file, nobody matches the named-user entry, which grants read alone.
// The write bits for everyone else no longer apply to nobody, so the save is refused.
INSTANTIATE_TEST_SUITE_P(SafeFileWrite, SaveAsNobodyWithAcl,
                         ::testing::Values(AclCase{"FileWritableThroughAclWrittenInPlace",
                                                   {"u:65534:rw", nullptr},
                                                   {"", 0755, false, 0644, false, false, true, true}},
                                           AclCase{"FileWritableThroughGroupAclWrittenInPlace",
                                                   {"g:65534:rw", nullptr},
                                                   {"", 0755, false, 0640, false, false, true, true}},
                                           AclCase{"AclTakesTheModesRightAway",
                                                   {"u:65534:r", nullptr},
                                                   {"", 0777, false, 0666, false, false, false, false}},
                                           AclCase{
                                               "NoFileInFolderWritableThroughAclCreated",
                                               {nullptr, "u:65534:rwx"},
                                               {"", 0755, false, std::nullopt, false, false, true, false}},
                                           AclCase{"OwnFileInFolderWritableThroughAclReplaced",
                                                   {nullptr, "u:65534:rwx"},
                                                   {"", 0755, false, 0600, true, false, true, false}}),
                         kelvra::test::CaseName());

enum class Start {
    File,          // the settings file, ours, mode 0600
    HardLinked,    // the same with a second name, so written in place
    NoFile,        // nothing yet
    Link,          // a symbolic link to a settings file elsewhere
    LinkLoop,      // a symbolic link to itself
    Folder,        // a folder in the file's place
    Fifo,          // a named pipe in the file's place
    ReadOnly,      // the settings file, mode 0444
    MissingFolder, // not even the folder
};

// Sets up the folder as start says and returns the path a save should target.
fs::path Prepare(const TempFolder& folder, Start start)
{
    const fs::path file = folder.SettingsFile();
    switch (start) {
    case Start::File:
    case Start::HardLinked:
    case Start::ReadOnly:
        WriteBytes(file, OldText);
        EXPECT_EQ(::chmod(file.c_str(), start == Start::ReadOnly ? 0444 : 0600), 0);
        if (start == Start::HardLinked)
            fs::create_hard_link(file, folder.Path() / "link.ini");
        break;
    case Start::NoFile: break;
    case Start::Link:
        WriteBytes(folder.Path() / "elsewhere.ini", OldText);
        fs::create_symlink(folder.Path() / "elsewhere.ini", file);
        break;
    // A relative target equal to the link's own name, so following it loops.
    case Start::LinkLoop: fs::create_symlink(file.filename(), file); break;
    case Start::Folder: fs::create_directory(file); break;
    case Start::Fifo: EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0); break;
    // Nothing is created; the returned path lies in a subfolder that does not exist.
    case Start::MissingFolder: return folder.Path() / "missing" / "Kelvra.ini";
    }
    return file;
}

// The index of the `occurrence`-th (counting from 1) step called `name` from
// `from` on; -1 when there is none.
std::ptrdiff_t NthStep(const std::vector<std::string>& steps, const std::string& name, int occurrence,
                       std::ptrdiff_t from = 0)
{
    // from must not exceed steps.size(). Example: for steps {"open", "read", "read"}, name "read"
    // and occurrence 2, the read at 1 leaves 1 and the read at 2 reaches 0, so 2 is returned. An
    // occurrence of 0 or less never reaches zero and gives -1.
    for (auto it = steps.begin() + from; it != steps.end(); ++it) {
        if (*it == name && --occurrence == 0)
            return it - steps.begin();
    }
    return -1;
}

// The same among the writer's own steps, which begin with its lstat; a save
// reads the file before.
std::ptrdiff_t NthWriterStep(const std::vector<std::string>& steps, const std::string& name, int occurrence)
{
    // The writer's first lstat is counted as one of its steps, so NthWriterStep(steps, "lstat", 1)
    // is that same index; -1 when no lstat was recorded.
    const std::ptrdiff_t start = NthStep(steps, "lstat", 1);
    return start < 0 ? -1 : NthStep(steps, name, occurrence, start);
}

// The steps of one save without faults from the given start, or of the
// replacement alone.
std::vector<std::string> StepsOfSave(Start start, bool replacementOnly = false)
{
    // With replacementOnly, ReplaceFileSafely is called directly, without the read of the file
    // that Save does first, so the indices match tests that make the same direct call.
    TempFolder folder;
    const fs::path file = Prepare(folder, start);
    RecordingCalls calls;
    const kelvra::FileSystemCallsOverride use(calls);
    if (replacementOnly)
        kelvra::ReplaceFileSafely(file.string(), NewText);
    else
        Save(file);
    return calls.steps;
}

// The exact text a report must read: the words, a colon and a space, then the generic category's
// text for the error number.
std::string ErrorText(const char* what, int error)
{
    return std::string(what) + ": " + std::generic_category().message(error);
}

// lstat, so a symbolic link gives its own inode, not its target's.
ino_t InodeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_ino;
}

// One row of ReadFault.
struct ReadCase {
    const char* name;
    std::string text;         // the file's contents
    const char* step;         // the step that fails, or nullptr
    int occurrence;           // which of the steps of that name
    int error;                // what it fails with
    std::size_t bytesPerRead; // when not 0, at most this many bytes per read
    // Read, Missing or Failed, as the test below tells them apart.
    kelvra::FileReadStatus status;
    int reported; // the error a failed read reports
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c) { return out << c.name; }

class ReadFault : public ::testing::TestWithParam<ReadCase> {};

// A first run with the same read limit records the steps, so the failing call can be picked by
// name and count; a second run makes that call fail.
TEST_P(ReadFault, GivesTheWholeFileOrItsOwnError)
{
    const ReadCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), c.text);
    std::vector<std::string> steps;
    {
        RecordingCalls calls;
        calls.readLimit = c.bytesPerRead;
        const kelvra::FileSystemCallsOverride use(calls);
        // The result is discarded; only the steps are wanted.
        static_cast<void>(kelvra::ReadWholeFile(folder.SettingsFile().string(), 1024));
        steps = calls.steps;
    }
    RecordingCalls calls;
    calls.readLimit = c.bytesPerRead;
    if (c.step != nullptr) {
        calls.failAt = NthStep(steps, c.step, c.occurrence);
        ASSERT_GE(calls.failAt, 0) << "no such step";
        calls.failError = c.error;
    }
    kelvra::FileReadResult result;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        result = kelvra::ReadWholeFile(folder.SettingsFile().string(), 1024);
    }
    EXPECT_EQ(result.status, c.status);
    if (c.status == kelvra::FileReadStatus::Read) {
        EXPECT_EQ(result.contents, c.text);
        // A successful read carries no error.
        EXPECT_FALSE(result.error);
    } else {
        // On Missing or Failed there are no bytes at all, so a half-read file cannot pass for a
        // whole one.
        EXPECT_TRUE(result.contents.empty()) << "part of the file given as if whole";
    }
    if (c.status == kelvra::FileReadStatus::Failed) {
        // The reported error is the one the failed call returned.
        EXPECT_EQ(result.error, std::error_code(c.reported, std::generic_category()));
    }
    EXPECT_TRUE(calls.openFds.empty()) << "a descriptor was left open";
    EXPECT_TRUE(calls.wrongCloses.empty());
}

const std::string ReadText = "[Def]\nIndul=301\nKellKiszallo=0\n; and a comment of some length\n";

using kelvra::FileReadStatus;

// EINTR rows expect Read, so an interrupted read is repeated. A failed close after the whole file
// was read still gives Read. ENOENT at open means Missing, while EACCES at open means Failed with
// that error. An empty file is Read with empty contents, unlike a missing one.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, ReadFault,
    ::testing::Values(
        ReadCase{"WholeFile", ReadText, nullptr, 0, 0, 0, FileReadStatus::Read, 0},
        ReadCase{"EmptyFileIsReadNotMissing", "", nullptr, 0, 0, 0, FileReadStatus::Read, 0},
        ReadCase{"ReadsOfOneByte", ReadText, nullptr, 0, 0, 1, FileReadStatus::Read, 0},
        ReadCase{"ReadsOfAFewBytes", ReadText, nullptr, 0, 0, 3, FileReadStatus::Read, 0},
        ReadCase{"InterruptedFirstRead", ReadText, "read", 1, EINTR, 0, FileReadStatus::Read, 0},
        ReadCase{"InterruptedLaterShortRead", ReadText, "read", 4, EINTR, 5, FileReadStatus::Read, 0},
        ReadCase{"InterruptedLastRead", ReadText, "read", 2, EINTR, 0, FileReadStatus::Read, 0},
        ReadCase{"FailedCloseLosesNothing", ReadText, "close", 1, EIO, 0, FileReadStatus::Read, 0},
        ReadCase{"OpenFindingNothingIsMissing", ReadText, "open", 1, ENOENT, 0, FileReadStatus::Missing, 0},
        ReadCase{"FailedOpen", ReadText, "open", 1, EACCES, 0, FileReadStatus::Failed, EACCES},
        ReadCase{"FailedStat", ReadText, "fstat", 1, EOVERFLOW, 0, FileReadStatus::Failed, EOVERFLOW},
        ReadCase{"FailedFirstRead", ReadText, "read", 1, EIO, 0, FileReadStatus::Failed, EIO},
        ReadCase{"FailedLaterShortRead", ReadText, "read", 3, ESTALE, 4, FileReadStatus::Failed, ESTALE},
        ReadCase{"FailedReadOfEmptyFile", "", "read", 1, EIO, 0, FileReadStatus::Failed, EIO}),
    kelvra::test::CaseName());

// The limit is ReadText.size() + 10 = 62 + 10 = 72 bytes. After the first 8-byte read, the file is
// rewritten to 62 + 64 = 126 bytes, so reading on would cross the limit. The read must then fail
// with EFBIG, give no contents and close its descriptor.
TEST(SafeFileWrite, FileGrownPastTheLimitWhileBeingReadIsNotRead)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), ReadText);
    RecordingCalls calls;
    calls.readLimit = 8;
    calls.actAt = 3; // open, fstat, the first read, then the file grows
    calls.action = [&] { WriteBytes(folder.SettingsFile(), ReadText + std::string(64, ';')); };
    kelvra::FileReadResult result;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        result = kelvra::ReadWholeFile(folder.SettingsFile().string(), ReadText.size() + 10);
    }
    // The growth came between two reads, not before the first.
    ASSERT_EQ(calls.steps[3], "read");
    EXPECT_EQ(result.status, FileReadStatus::Failed);
    EXPECT_EQ(result.error, std::error_code(EFBIG, std::generic_category()));
    EXPECT_TRUE(result.contents.empty());
    EXPECT_TRUE(calls.openFds.empty());
}

// One row of FailureReport: a start, an optional faulted call, and the report expected.
struct ErrorCase {
    const char* name;
    Start start;
    const char* step; // the failing step, or nullptr
    int occurrence;
    int error;        // what that step fails with
    // Passed to RecordingCalls as stalled.
    bool stalled;     // every write writes nothing
    int reported;     // the error the save reports
    const char* what; // and the words before it
};

std::ostream& operator<<(std::ostream& out, const ErrorCase& c) { return out << c.name; }

class FailureReport : public ::testing::TestWithParam<ErrorCase> {};

// Calls ReplaceFileSafely directly. It expects a std::system_error whose code is the generic error
// and whose text is exactly ErrorText(what, reported).
TEST_P(FailureReport, NamesTheStepAndItsError)
{
    const ErrorCase& c = GetParam();
    RecordingCalls calls;
    calls.stalled = c.stalled;
    if (c.step != nullptr) {
        // Replacement-only steps, matching the direct call below.
        const std::vector<std::string> steps = StepsOfSave(c.start, true);
        calls.failAt = NthStep(steps, c.step, c.occurrence);
        ASSERT_GE(calls.failAt, 0) << "no such step";
        calls.failError = c.error;
    }
    TempFolder folder;
    const fs::path file = Prepare(folder, c.start);
    std::string message;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        try {
            kelvra::ReplaceFileSafely(file.string(), NewText);
            // Reached only if nothing was thrown.
            ADD_FAILURE() << "saved";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code(), std::error_code(c.reported, std::generic_category()));
            message = error.what();
        }
    }
    EXPECT_EQ(message, ErrorText(c.what, c.reported));
    // No descriptor is left open after the failure.
    EXPECT_TRUE(calls.openFds.empty()) << "a descriptor was left open";
}

// In the replacement path, the first open creates the temporary file and the second opens the file
// for its access-control list. With a hard link, the first open is the file itself, opened for
// writing in place. Rows without a step fail from their start alone: a folder gives EISDIR, a pipe
// EINVAL, a read-only file EACCES and a missing folder ENOENT at the create.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, FailureReport,
    ::testing::Values(
        ErrorCase{"NoProgressReplacing", Start::File, nullptr, 0, 0, true, EIO,
                  "cannot write the temporary file"},
        ErrorCase{"NoProgressInPlace", Start::HardLinked, nullptr, 0, 0, true, EIO, "cannot write the file"},
        ErrorCase{"FailedLstat", Start::File, "lstat", 1, ENAMETOOLONG, false, ENAMETOOLONG,
                  "cannot replace the file"},
        ErrorCase{"FailedCreate", Start::File, "open", 1, ENOSPC, false, ENOSPC,
                  "cannot create a temporary file"},
        ErrorCase{"FailedCreateOfNewFile", Start::NoFile, "open", 1, EROFS, false, EROFS,
                  "cannot create a temporary file"},
        ErrorCase{"FailedStatOfTemporary", Start::File, "fstat", 1, EOVERFLOW, false, EOVERFLOW,
                  "cannot examine the temporary file"},
        ErrorCase{"FailedChmod", Start::File, "fchmod", 1, EROFS, false, EROFS,
                  "cannot set the permissions of the temporary file"},
        ErrorCase{"FailedWrite", Start::File, "write", 1, ENOSPC, false, ENOSPC,
                  "cannot write the temporary file"},
        ErrorCase{"FailedFlush", Start::File, "fsync", 1, EIO, false, EIO, "cannot flush the temporary file"},
        ErrorCase{"FailedOpenForList", Start::File, "open", 2, EMFILE, false, EMFILE,
                  "cannot open the file for its access-control list"},
        ErrorCase{"FailedListRead", Start::File, "fgetxattr", 1, EIO, false, EIO,
                  "cannot read the access-control list of the file"},
        // The first close is the file's, opened for its access-control list.
        ErrorCase{"FailedClose", Start::File, "close", 2, EDQUOT, false, EDQUOT,
                  "cannot close the temporary file"},
        ErrorCase{"FailedRename", Start::File, "rename", 1, EXDEV, false, EXDEV,
                  "cannot rename the temporary file"},
        ErrorCase{"FailedOpenInPlace", Start::HardLinked, "open", 1, EMFILE, false, EMFILE,
                  "cannot open the file for writing"},
        ErrorCase{"FailedStatInPlace", Start::HardLinked, "fstat", 1, EOVERFLOW, false, EOVERFLOW,
                  "cannot examine the file"},
        ErrorCase{"FailedWriteInPlace", Start::HardLinked, "write", 1, EDQUOT, false, EDQUOT,
                  "cannot write the file"},
        ErrorCase{"FailedTruncateInPlace", Start::HardLinked, "ftruncate", 1, EFBIG, false, EFBIG,
                  "cannot set the length of the file"},
        ErrorCase{"FailedFlushInPlace", Start::HardLinked, "fsync", 1, EIO, false, EIO,
                  "cannot flush the file"},
        ErrorCase{"FailedCloseInPlace", Start::HardLinked, "close", 1, ENOSPC, false, ENOSPC,
                  "cannot close the file"},
        ErrorCase{"LinkLoop", Start::LinkLoop, nullptr, 0, 0, false, ELOOP, "cannot follow the link"},
        ErrorCase{"FailedReadlink", Start::Link, "readlink", 1, EIO, false, EIO, "cannot follow the link"},
        ErrorCase{"Folder", Start::Folder, nullptr, 0, 0, false, EISDIR,
                  "cannot replace anything but a regular file"},
        ErrorCase{"Fifo", Start::Fifo, nullptr, 0, 0, false, EINVAL,
                  "cannot replace anything but a regular file"},
        ErrorCase{"ReadOnlyFile", Start::ReadOnly, nullptr, 0, 0, false, EACCES,
                  "cannot replace a read-only file"},
        ErrorCase{"MissingFolder", Start::MissingFolder, nullptr, 0, 0, false, ENOENT,
                  "cannot create a temporary file"}),
    kelvra::test::CaseName());

// Another program takes each temporary name just before the writer tries it.
class NamesTaken : public RecordingCalls {
public:
    // Full paths of the names taken, in the order the writer tried them.
    std::vector<std::string> taken;

    // O_EXCL marks the writer's create of a temporary name. The file is made first under that
    // name, so the exclusive open finds it there and fails with EEXIST.
    int Open(const char* path, int flags, mode_t mode) override
    {
        if ((flags & O_EXCL) != 0) {
            WriteBytes(path, "theirs");
            taken.emplace_back(path);
        }
        // Other opens pass through unchanged.
        return RecordingCalls::Open(path, flags, mode);
    }
};

// With the temporary names taken, the writer must give up after 16 tries with EEXIST, try no name
// twice, unlink nothing and leave the other program's files as they were. An existing settings
// file keeps its old text.
TEST(SafeFileWrite, EveryTemporaryNameTakenFailsAfterSixteenNamesAndRemovesNone)
{
    for (const Start start : {Start::File, Start::NoFile}) {
        SCOPED_TRACE(start == Start::File ? "replacing" : "creating");
        TempFolder folder;
        const fs::path file = Prepare(folder, start);
        NamesTaken calls;
        std::string message;
        {
            const kelvra::FileSystemCallsOverride use(calls);
            try {
                kelvra::ReplaceFileSafely(file.string(), NewText);
                ADD_FAILURE() << "saved";
            } catch (const std::system_error& error) {
                EXPECT_EQ(error.code(), std::error_code(EEXIST, std::generic_category()));
                message = error.what();
            }
        }
        EXPECT_EQ(message, ErrorText("cannot create a temporary file", EEXIST));
        EXPECT_EQ(calls.taken.size(), 16U);
        EXPECT_EQ(std::set<std::string>(calls.taken.begin(), calls.taken.end()).size(), calls.taken.size())
            << "a name tried twice";
        EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "unlink"), 0);
        for (const std::string& name : calls.taken) {
            EXPECT_TRUE(kelvra::IsTemporaryNameOf(fs::path(name).filename().string(), "Kelvra.ini")) << name;
            EXPECT_EQ(ReadBytes(name), "theirs") << "another program's file was touched";
        }
        // The taken files, plus the settings file when one existed.
        EXPECT_EQ(FolderEntries(folder.Path()).size(), calls.taken.size() + (start == Start::File ? 1 : 0));
        if (start == Start::File) {
            EXPECT_EQ(ReadBytes(file), OldText);
        }
        EXPECT_TRUE(calls.openFds.empty());
    }
}

// Standard input closed, as a program started with "<&-" has it, until the
// end of the scope.
class StandardInputClosed {
public:
    // F_DUPFD_CLOEXEC with a minimum of 10 keeps the saved copy off the low numbers and closed
    // across exec. Closing 0 then makes it the lowest free number, which the next open hands out.
    // If 0 was already closed, fcntl returns -1 and the destructor leaves 0 closed.
    StandardInputClosed() : FSaved(::fcntl(0, F_DUPFD_CLOEXEC, 10)) { ::close(0); }
    StandardInputClosed(const StandardInputClosed&) = delete;
    StandardInputClosed& operator=(const StandardInputClosed&) = delete;
    ~StandardInputClosed()
    {
        // Restores descriptor 0 from the copy, then drops the copy.
        if (FSaved >= 0) {
            ::dup2(FSaved, 0);
            ::close(FSaved);
        }
    }

private:
    int FSaved;
};

struct StartCase {
    const char* name;
    Start start;
};

std::ostream& operator<<(std::ostream& out, const StartCase& c) { return out << c.name; }

class StandardInput : public ::testing::TestWithParam<StartCase> {};

// The first file the save opens gets descriptor 0; it is used like any other
// and closed again.
TEST_P(StandardInput, ClosedStandardInputTakesPartInTheSaveAndIsClosedAgain)
{
    // before is taken with 0 already closed, so the comparison also shows that 0 was closed again.
    TempFolder folder;
    const fs::path file = Prepare(folder, GetParam().start);
    RecordingCalls calls;
    std::vector<std::string> before;
    std::vector<std::string> after;
    bool zeroOpenAfter = true;
    {
        const StandardInputClosed closed;
        before = OpenDescriptors();
        {
            const kelvra::FileSystemCallsOverride use(calls);
            Save(file);
        }
        after = OpenDescriptors();
        // fcntl with F_GETFD fails on a closed descriptor.
        zeroOpenAfter = ::fcntl(0, F_GETFD) != -1;
    }
    // calls.opened lists the descriptors the writer's opens returned; 0 among them shows the save
    // used it.
    EXPECT_NE(std::find(calls.opened.begin(), calls.opened.end(), 0), calls.opened.end())
        << "descriptor 0 was never the writer's";
    EXPECT_FALSE(zeroOpenAfter) << "descriptor 0 was left open";
    EXPECT_EQ(after, before);
    EXPECT_TRUE(calls.openFds.empty());
    EXPECT_TRUE(calls.wrongCloses.empty());
    EXPECT_EQ(ReadBytes(file), NewText);
    for (const std::string& name : FolderEntries(folder.Path()))
        EXPECT_TRUE(name == "Kelvra.ini" || name == "link.ini") << "left behind: " << name;
}

INSTANTIATE_TEST_SUITE_P(SafeFileWrite, StandardInput,
                         ::testing::Values(StartCase{"NewFile", Start::NoFile},
                                           StartCase{"Replaced", Start::File},
                                           StartCase{"WrittenInPlace", Start::HardLinked}),
                         kelvra::test::CaseName());

class FolderFlush : public ::testing::TestWithParam<StartCase> {};

// A rename is only durable once the folder that holds the name is flushed.
TEST_P(FolderFlush, ReplacementFlushesTheFileFolderAfterTheRename)
{
    // The folder must be flushed exactly once, and after the first rename among the writer's
    // steps.
    TempFolder folder;
    const fs::path file = Prepare(folder, GetParam().start);
    RecordingCalls calls;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        Save(file);
    }
    // Compared by inode: the flushed folder must be the settings folder itself.
    EXPECT_EQ(calls.flushedFolders, std::vector<ino_t>{InodeOf(folder.Path())});
    EXPECT_GT(calls.lastFolderFlush, NthWriterStep(calls.steps, "rename", 1));
    EXPECT_EQ(ReadBytes(file), NewText);
}

// No hard-link row: written in place, there is no rename to make durable.
INSTANTIATE_TEST_SUITE_P(SafeFileWrite, FolderFlush,
                         ::testing::Values(StartCase{"NewFile", Start::NoFile},
                                           StartCase{"Replaced", Start::File}),
                         kelvra::test::CaseName());

// One row of ReplacementRefused.
struct RefusalCase {
    const char* name;
    Start start;
    const char* step; // among the writer's steps: the first open creates, the rename renames
    int error;
    bool writtenInPlace; // otherwise the save fails and nothing changes
};

std::ostream& operator<<(std::ostream& out, const RefusalCase& c) { return out << c.name; }

class ReplacementRefused : public ::testing::TestWithParam<RefusalCase> {};

// EACCES or EPERM from the create of the temporary file or from the rename means the folder may
// not be written, and an existing file is then written in place. Other errors make the save fail
// and change nothing.
TEST_P(ReplacementRefused, ForAccessMeansWritingInPlace)
{
    const RefusalCase& c = GetParam();
    const std::vector<std::string> steps = StepsOfSave(c.start);
    TempFolder folder;
    const fs::path file = Prepare(folder, c.start);
    const bool existed = fs::exists(file);
    const ino_t inode = existed ? InodeOf(file) : 0;
    RecordingCalls calls;
    // The first step of that name among the writer's own, after the read.
    calls.failAt = NthWriterStep(steps, c.step, 1);
    ASSERT_GE(calls.failAt, 0);
    calls.failError = c.error;
    bool failed = false;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        try {
            Save(file);
        } catch (const IniFileError&) {
            failed = true;
        }
    }
    EXPECT_EQ(failed, !c.writtenInPlace);
    if (c.writtenInPlace) {
        EXPECT_EQ(ReadBytes(file), NewText);
        EXPECT_EQ(InodeOf(file), inode) << "replaced, not written in place";
        // The in-place write keeps the file's mode.
        EXPECT_EQ(ModeOf(file), 0600U);
    } else if (existed) {
        EXPECT_EQ(ReadBytes(file), OldText);
    } else {
        EXPECT_FALSE(fs::exists(file));
    }
    // Neither a temporary file nor a new file is left.
    EXPECT_EQ(FolderEntries(folder.Path()),
              existed ? std::vector<std::string>{"Kelvra.ini"} : std::vector<std::string>{})
        << "a temporary file was left";
    EXPECT_TRUE(calls.openFds.empty());
}

// The NewFile rows fail even for EACCES, since with no file there is nothing to write in place.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, ReplacementRefused,
    ::testing::Values(RefusalCase{"RenameRefusedForAccess", Start::File, "rename", EACCES, true},
                      RefusalCase{"RenameNotPermitted", Start::File, "rename", EPERM, true},
                      RefusalCase{"RenameFailingOtherwise", Start::File, "rename", EROFS, false},
                      RefusalCase{"NewFileRenameRefusedForAccess", Start::NoFile, "rename", EACCES, false},
                      RefusalCase{"CreateRefusedForAccess", Start::File, "open", EACCES, true},
                      RefusalCase{"CreateNotPermitted", Start::File, "open", EPERM, true},
                      RefusalCase{"CreateFailingOtherwise", Start::File, "open", EIO, false},
                      RefusalCase{"NewFileCreateRefusedForAccess", Start::NoFile, "open", EACCES, false}),
    kelvra::test::CaseName());

// What is put at the file's name during a save.
enum class Intruder { OtherFile, Link, LinkLoop, Fifo, FifoWithReader };

struct SwapCase {
    const char* name;
    bool hardLink;    // written in place
    const char* step; // the intruder arrives right before this step of the writer's
    Intruder intruder;
    int reported;
    const char* what;
};

std::ostream& operator<<(std::ostream& out, const SwapCase& c) { return out << c.name; }

class FileSwapped : public ::testing::TestWithParam<SwapCase> {};

// Turns a system call that would block for ever into one that fails with
// EINTR after a few seconds, until the end of the scope.
class BlockingBound {
public:
    // The handler does nothing. sa_flags stays zero from the value-initialised struct, so without
    // SA_RESTART a call blocked when the alarm fires returns EINTR instead of resuming.
    BlockingBound()
    {
        struct sigaction wake {};
        // A lambda without captures converts to the plain function pointer sa_handler needs.
        wake.sa_handler = [](int) {};
        sigemptyset(&wake.sa_mask);
        ::sigaction(SIGALRM, &wake, &FOld);
        ::alarm(5);
    }
    BlockingBound(const BlockingBound&) = delete;
    BlockingBound& operator=(const BlockingBound&) = delete;
    // The pending alarm is cancelled before the old handler returns, so SIGALRM cannot arrive
    // under its default action, which ends the process.
    ~BlockingBound()
    {
        ::alarm(0);
        ::sigaction(SIGALRM, &FOld, nullptr);
    }

private:
    // The handler in place before, restored by the destructor.
    struct sigaction FOld {};
};

const std::string TheirText = "[Theirs]\nx=1\n";

// The action changes what the file's name refers to just before the given writer step. The save
// must fail with the expected report and leave the intruder's object as it was.
TEST_P(FileSwapped, IsNeitherWrittenNorReplaced)
{
    const SwapCase& c = GetParam();
    const Start start = c.hardLink ? Start::HardLinked : Start::File;
    // Reference steps with the same start, used to find the step by name.
    const std::vector<std::string> steps = StepsOfSave(start);
    TempFolder folder;
    const fs::path file = Prepare(folder, start);
    const fs::path elsewhere = folder.Path() / "elsewhere.ini";
    int reader = -1;
    RecordingCalls calls;
    // In-place rows act before the writer's open of the file; replacement rows act before its
    // lstat, after the save has read the file.
    calls.actAt = NthWriterStep(steps, c.step, 1);
    ASSERT_GE(calls.actAt, 0);
    calls.action = [&] {
        switch (c.intruder) {
        case Intruder::OtherFile:
            WriteBytes(elsewhere, TheirText);
            // rename puts a different inode at the name.
            fs::rename(elsewhere, file);
            break;
        case Intruder::Link:
            WriteBytes(elsewhere, TheirText);
            fs::remove(file);
            fs::create_symlink(elsewhere, file);
            break;
        case Intruder::LinkLoop:
            fs::remove(file);
            fs::create_symlink(file.filename(), file);
            break;
        case Intruder::Fifo:
        case Intruder::FifoWithReader:
            fs::remove(file);
            EXPECT_EQ(::mkfifo(file.c_str(), 0600), 0);
            // A nonblocking read-only open of a pipe succeeds without a writer. With this reader
            // present, an open of the pipe for writing can succeed, so that row expects EBUSY from
            // the change check rather than ENXIO.
            if (c.intruder == Intruder::FifoWithReader)
                reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            break;
        }
    };
    std::string message;
    {
        // Bounds an open by the writer that would otherwise wait on the pipe.
        const BlockingBound bound;
        const kelvra::FileSystemCallsOverride use(calls);
        try {
            Save(file);
            ADD_FAILURE() << "saved";
        } catch (const IniFileError& error) {
            message = error.what();
        }
    }
    // Contained, not equal: the IniFileError text may carry more around the writer's report.
    EXPECT_NE(message.find(ErrorText(c.what, c.reported)), std::string::npos) << message;
    switch (c.intruder) {
    case Intruder::OtherFile: EXPECT_EQ(ReadBytes(file), TheirText); break;
    case Intruder::Link:
        EXPECT_TRUE(fs::is_symlink(file));
        EXPECT_EQ(ReadBytes(elsewhere), TheirText);
        break;
    case Intruder::LinkLoop: EXPECT_TRUE(fs::is_symlink(file)); break;
    case Intruder::Fifo:
    case Intruder::FifoWithReader: EXPECT_TRUE(fs::is_fifo(fs::symlink_status(file))); break;
    }
    if (reader >= 0) {
        char byte = 0;
        // With no writer left, a nonblocking read of an empty pipe returns 0, or -1 with EAGAIN; a
        // positive count would mean the save wrote into it.
        EXPECT_LE(::read(reader, &byte, 1), 0) << "written into the pipe";
        ::close(reader);
    }
    if (c.hardLink) {
        // The other name still holds the old text, so nothing was written to the file the link
        // shares.
        EXPECT_EQ(ReadBytes(folder.Path() / "link.ini"), OldText);
    }
    for (const std::string& name : FolderEntries(folder.Path()))
        EXPECT_FALSE(kelvra::IsTemporaryNameOf(name, "Kelvra.ini")) << "left behind: " << name;
    EXPECT_TRUE(calls.openFds.empty());
}

// In place, a link at the name gives ELOOP from the open and a pipe without a reader ENXIO.
// Replacement rows are refused at the writer's lstat check.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, FileSwapped,
    ::testing::Values(SwapCase{"OtherFileBeforeInPlaceWrite", true, "open", Intruder::OtherFile, EBUSY,
                               "the file changed while it was being saved"},
                      SwapCase{"LinkBeforeInPlaceWrite", true, "open", Intruder::Link, ELOOP,
                               "cannot open the file for writing"},
                      SwapCase{"FifoBeforeInPlaceWrite", true, "open", Intruder::Fifo, ENXIO,
                               "cannot open the file for writing"},
                      SwapCase{"FifoWithReaderBeforeInPlaceWrite", true, "open", Intruder::FifoWithReader,
                               EBUSY, "the file changed while it was being saved"},
                      SwapCase{"FifoAfterTheRead", false, "lstat", Intruder::Fifo, EINVAL,
                               "cannot replace anything but a regular file"},
                      SwapCase{"FifoWithReaderAfterTheRead", false, "lstat", Intruder::FifoWithReader, EINVAL,
                               "cannot replace anything but a regular file"},
                      SwapCase{"LinkLoopAfterTheRead", false, "lstat", Intruder::LinkLoop, ELOOP,
                               "cannot follow the link"}),
    kelvra::test::CaseName());

// A user (1000) who does not own the file (2000): the file's group and the
// user's groups decide whether the group's or everyone's write right counts.
constexpr gid_t UsersGroup = 100;
constexpr gid_t AudioGroup = 200;
constexpr gid_t GamesGroup = 300;
constexpr gid_t StaffGroup = 400;

// One row of NotOwner.
struct GroupCase {
    const char* name;
    mode_t mode;
    gid_t fileGroup;
    gid_t userGroup;                // the effective group
    std::vector<gid_t> otherGroups; // the supplementary groups
    bool saved;                     // else refused as read-only
};

std::ostream& operator<<(std::ostream& out, const GroupCase& c) { return out << c.name; }

class NotOwner : public ::testing::TestWithParam<GroupCase> {};

// OtherIdentityCalls makes the writer see user 1000 and a file of user 2000 with the row's group
// and mode. A writable file must be written in place; a file that may not be written must be
// refused before the writer opens anything.
TEST_P(NotOwner, ModeAndGroupsDecideSavedInPlaceOrRefused)
{
    const GroupCase& c = GetParam();
    TempFolder folder;
    const fs::path file = Prepare(folder, Start::File);
    const ino_t inode = InodeOf(file);
    OtherIdentityCalls calls;
    calls.file = file.string();
    calls.fileOwner = 2000;
    calls.fileGroup = c.fileGroup;
    calls.fileMode = c.mode;
    calls.user = 1000;
    calls.group = c.userGroup;
    calls.otherGroups = c.otherGroups;
    std::string message;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        try {
            Save(file);
        } catch (const IniFileError& error) {
            message = error.what();
        }
    }
    if (c.saved) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(ReadBytes(file), NewText);
        EXPECT_EQ(InodeOf(file), inode) << "another user's file must be written in place";
        // No rename: the other user's file is written in place, not replaced.
        EXPECT_EQ(NthWriterStep(calls.steps, "rename", 1), -1);
    } else {
        EXPECT_NE(message.find(ErrorText("cannot replace a read-only file", EACCES)), std::string::npos)
            << message;
        EXPECT_EQ(ReadBytes(file), OldText);
        // Refused from the check alone, before any open among the writer's steps.
        EXPECT_EQ(NthWriterStep(calls.steps, "open", 1), -1) << "opened what it may not write";
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// For a non-owner in the file's group, the group bits decide alone. With 0646 in the user's own
// group the save is refused although everyone else may write, and 0464 is saved although the owner
// may not. Membership through a supplementary group counts whether it is first or last in the
// list.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, NotOwner,
    ::testing::Values(
        GroupCase{"GroupWritableInOwnGroup", 0664, UsersGroup, UsersGroup, {AudioGroup}, true},
        GroupCase{"GroupWritableInLastOtherGroup",
                  0664,
                  GamesGroup,
                  UsersGroup,
                  {AudioGroup, StaffGroup, GamesGroup},
                  true},
        GroupCase{
            "GroupWritableInFirstOtherGroup", 0660, GamesGroup, UsersGroup, {GamesGroup, AudioGroup}, true},
        GroupCase{"GroupWritableInNoGroupOfTheUser", 0664, GamesGroup, UsersGroup, {AudioGroup}, false},
        GroupCase{"GroupWritableWithoutOtherGroups", 0664, GamesGroup, UsersGroup, {}, false},
        GroupCase{"OnlyGroupWritableOwnerNot", 0464, UsersGroup, UsersGroup, {}, true},
        GroupCase{"EveryoneWritableInNoGroupOfTheUser", 0646, GamesGroup, UsersGroup, {AudioGroup}, true},
        GroupCase{"EveryoneButGroupWritableInOwnGroup", 0646, UsersGroup, UsersGroup, {}, false},
        GroupCase{"EveryoneButGroupWritableInOtherGroup", 0646, GamesGroup, UsersGroup, {GamesGroup}, false},
        GroupCase{"OnlyOwnerWritable", 0644, UsersGroup, UsersGroup, {AudioGroup}, false},
        GroupCase{"OnlyOwnerWritableInNoGroupOfTheUser", 0600, GamesGroup, UsersGroup, {}, false},
        GroupCase{"NoOneWritable", 0444, UsersGroup, UsersGroup, {}, false}),
    kelvra::test::CaseName());

// One row of RootSavesAnotherUsersFile.
struct OwnerCase {
    const char* name;
    int chownError; // what giving the new file the old owner fails with, or 0
    bool replaced;  // else written in place
};

std::ostream& operator<<(std::ostream& out, const OwnerCase& c) { return out << c.name; }

class RootSavesAnotherUsersFile : public ::testing::TestWithParam<OwnerCase> {};

// Root (as the writer sees it) saving a file of user 4242, group 4343.
TEST_P(RootSavesAnotherUsersFile, KeepsItsOwnerAndGroup)
{
    // Seen as root, a replacement gets the old owner and group through one chown, before the first
    // write and before the rename. If that chown fails, the save writes in place instead; both
    // ways keep owner, group and mode 0640.
    const OwnerCase& c = GetParam();
    TempFolder folder;
    const fs::path file = Prepare(folder, Start::File);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    const ino_t inode = InodeOf(file);
    OtherIdentityCalls calls;
    calls.file = file.string();
    calls.fileOwner = 4242;
    calls.fileGroup = 4343;
    calls.user = 0;
    calls.group = 0;
    calls.chownError = c.chownError;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        Save(file);
    }
    EXPECT_EQ(ReadBytes(file), NewText);
    // Exactly one attempt, also in the EPERM row, where it fails.
    EXPECT_EQ(calls.chowns, (std::vector<std::pair<uid_t, gid_t>>{{4242, 4343}}));
    if (c.replaced) {
        EXPECT_NE(InodeOf(file), inode);
        // The owner is set before any new byte is in the temporary file.
        EXPECT_LT(calls.chownStep, NthWriterStep(calls.steps, "write", 1))
            << "owner given after the first byte";
        EXPECT_LT(calls.chownStep, NthWriterStep(calls.steps, "rename", 1));
    } else {
        EXPECT_EQ(InodeOf(file), inode);
        EXPECT_EQ(NthWriterStep(calls.steps, "rename", 1), -1);
    }
    EXPECT_EQ(ModeOf(file), 0640U);
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// The EPERM row needs no other fault: the refused chown alone turns the save to writing in place.
INSTANTIATE_TEST_SUITE_P(SafeFileWrite, RootSavesAnotherUsersFile,
                         ::testing::Values(OwnerCase{"OwnerGivenToTheReplacement", 0, true},
                                           OwnerCase{"OwnerThatCannotBeGivenMeansWritingInPlace", EPERM,
                                                     false}),
                         kelvra::test::CaseName());

} // namespace
