// A settings file shared through an access-control list, on POSIX: a save
// that replaces the file gives the new file the old one's list, and where
// that cannot be done it writes the file in place, which keeps the list.
// SPDX-License-Identifier: MIT
#include "settings/inifile.h"

#include "casename.h"
#include "childprocess.h"
#include "savetexts.h"
#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <grp.h>
#include <ostream>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

using kelvra::IniFile;
using kelvra::IniFileError;
using kelvra::test::FolderEntries;
using kelvra::test::NewText;
using kelvra::test::OldText;
using kelvra::test::ReadBytes;
using kelvra::test::RecordingCalls;
using kelvra::test::Save;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

constexpr uid_t Nobody = 65534;

struct stat StatOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info;
}

// The bytes of the access-control list of `path`; empty when it has none.
std::string AccessList(const fs::path& path)
{
    std::string list(64 * 1024, '\0');
    const ssize_t size = ::getxattr(path.c_str(), "system.posix_acl_access", list.data(), list.size());
    list.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return list;
}

// The list as getfacl shows it, for the messages.
std::string ShownList(const fs::path& path)
{
    return kelvra::test::RunBoundProgram({"/usr/bin/getfacl", "-cnp", path.string()}, {},
                                         std::chrono::seconds(30))
        .output;
}

// Whether setfacl -m added `entries` to the list of `path`.
bool Grant(const fs::path& path, const char* entries)
{
    return kelvra::test::RunBoundProgram({"/usr/bin/setfacl", "-m", entries, path.string()}, {},
                                         std::chrono::seconds(30))
        .end.ExitedWith(0);
}

// A settings file of mode 0644 in a folder that only its owner may write,
// with `entries` added to its list unless nullptr.
fs::path PrepareFile(const TempFolder& folder, const char* entries)
{
    EXPECT_EQ(::chmod(folder.Path().c_str(), 0755), 0);
    const fs::path file = folder.SettingsFile();
    WriteBytes(file, OldText);
    EXPECT_EQ(::chmod(file.c_str(), 0644), 0);
    if (entries != nullptr) {
        EXPECT_TRUE(Grant(file, entries)) << "setfacl failed";
    }
    return file;
}

// The index of the `occurrence`-th (from 1) step called `name` among the
// writer's own steps, which begin with its lstat; -1 when there is none.
std::ptrdiff_t NthWriterStep(const std::vector<std::string>& steps, const std::string& name, int occurrence)
{
    auto it = std::find(steps.begin(), steps.end(), "lstat");
    for (; it != steps.end(); ++it) {
        if (*it == name && --occurrence == 0)
            return it - steps.begin();
    }
    return -1;
}

// The exit code of a save as nobody, in a child process: 0 saved, 1 refused.
int SaveAsNobody(const fs::path& file)
{
    const pid_t child = kelvra::test::ForkBoundChild();
    if (child < 0)
        return -1;
    if (child == 0) {
        // A change of user clears the death signal; set it again.
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0 ||
            ::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            ::_exit(4);
        try {
            IniFile(file.string()).WriteStrings({{"Def", "Indul", "901"}});
        } catch (const IniFileError&) {
            ::_exit(1);
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    const kelvra::test::ChildEnd end = kelvra::test::WaitBoundChild(child, std::chrono::seconds(30));
    if (end.TimedOut() || !WIFEXITED(*end.status))
        return -1;
    return WEXITSTATUS(*end.status);
}

struct SharedCase {
    const char* name;
    const char* entries; // as setfacl -m takes them
    bool nobodysFile;    // the file belongs to nobody and root saves it
    bool nobodyMaySave;  // afterwards, through the list or as the owner
};

std::ostream& operator<<(std::ostream& out, const SharedCase& c) { return out << c.name; }

class SharedThroughAcl : public ::testing::TestWithParam<SharedCase> {};

// The owner's save replaces the file, and the new file grants what the old
// one granted: the user the list names may save afterwards exactly as before.
TEST_P(SharedThroughAcl, KeepsTheListAcrossAReplacement)
{
    const SharedCase& c = GetParam();
    if (c.nobodysFile && ::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the file to nobody";
    TempFolder folder;
    const fs::path file = PrepareFile(folder, c.entries);
    if (c.nobodysFile) {
        ASSERT_EQ(::chown(file.c_str(), Nobody, Nobody), 0);
    }
    const std::string list = AccessList(file);
    ASSERT_FALSE(list.empty()) << "the file system keeps no access-control lists";
    const std::string shown = ShownList(file);
    const struct stat before = StatOf(file);

    RecordingCalls calls;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        Save(file);
    }
    const struct stat after = StatOf(file);
    EXPECT_EQ(ReadBytes(file), NewText);
    EXPECT_NE(after.st_ino, before.st_ino) << "written in place, not replaced";
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(AccessList(file), list) << "before:\n" << shown << "after:\n" << ShownList(file);
    // The list comes after the mode, which would otherwise set its mask.
    const auto lastModeSet = std::find(calls.steps.rbegin(), calls.steps.rend(), "fchmod");
    const auto listSet = std::find(calls.steps.begin(), calls.steps.end(), "fsetxattr");
    EXPECT_NE(listSet, calls.steps.end()) << "no list set";
    EXPECT_LT(calls.steps.rend() - lastModeSet - 1, listSet - calls.steps.begin());
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});

    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to save as the user the list names";
    EXPECT_EQ(SaveAsNobody(file), c.nobodyMaySave ? 0 : 1);
    EXPECT_EQ(ReadBytes(file).find("Indul=901") != std::string::npos, c.nobodyMaySave);
    EXPECT_EQ(AccessList(file), list);
}

INSTANTIATE_TEST_SUITE_P(SafeFileWrite, SharedThroughAcl,
                         ::testing::Values(SharedCase{"UserMayWrite", "u:65534:rw", false, true},
                                           SharedCase{"GroupMayWrite", "g:65534:rw", false, true},
                                           SharedCase{"UserMayOnlyRead", "u:65534:r", false, false},
                                           SharedCase{"MaskLeavesUserOnlyReading", "u:65534:rw,m::r", false,
                                                      false},
                                           SharedCase{"NobodysFileSavedByRoot", "u:1:rw", true, true}),
                         kelvra::test::CaseName());

enum class Outcome { Replaced, WrittenInPlace, Failed };

struct ListFaultCase {
    const char* name;
    const char* entries; // added to the file's list, or nullptr
    const char* step;    // the writer's step that fails, or nullptr
    int occurrence;      // which of the writer's steps of that name
    int error;           // what it fails with
    Outcome outcome;
    bool listKept;
};

std::ostream& operator<<(std::ostream& out, const ListFaultCase& c) { return out << c.name; }

class ListFault : public ::testing::TestWithParam<ListFaultCase> {};

// A list that cannot be copied is never dropped: the file is written in
// place, or the save fails and leaves it alone. Only a file system that
// reports no list has the file replaced without one, as it has none.
TEST_P(ListFault, NeverDropsTheListUnnoticed)
{
    const ListFaultCase& c = GetParam();
    std::vector<std::string> steps;
    {
        TempFolder probeFolder;
        const fs::path probeFile = PrepareFile(probeFolder, c.entries);
        RecordingCalls probe;
        const kelvra::FileSystemCallsOverride use(probe);
        Save(probeFile);
        steps = probe.steps;
    }
    TempFolder folder;
    const fs::path file = PrepareFile(folder, c.entries);
    const std::string list = AccessList(file);
    ASSERT_EQ(list.empty(), c.entries == nullptr) << "the file system keeps no access-control lists";
    const struct stat before = StatOf(file);
    RecordingCalls calls;
    if (c.step != nullptr) {
        calls.failAt = NthWriterStep(steps, c.step, c.occurrence);
        ASSERT_GE(calls.failAt, 0) << "no such step";
        calls.failError = c.error;
    }
    bool failed = false;
    {
        const kelvra::FileSystemCallsOverride use(calls);
        try {
            Save(file);
        } catch (const IniFileError&) {
            failed = true;
        }
    }
    const struct stat after = StatOf(file);
    EXPECT_EQ(failed, c.outcome == Outcome::Failed);
    EXPECT_EQ(ReadBytes(file), c.outcome == Outcome::Failed ? OldText : NewText);
    EXPECT_EQ(after.st_ino == before.st_ino, c.outcome != Outcome::Replaced);
    EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
    EXPECT_EQ(AccessList(file), c.listKept ? list : std::string()) << ShownList(file);
    if (c.entries == nullptr) {
        EXPECT_EQ(std::count(calls.steps.begin(), calls.steps.end(), "fsetxattr"), 0) << "set a list of none";
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"}) << "a file was left";
    EXPECT_TRUE(calls.openFds.empty()) << "a descriptor was left open";
    EXPECT_TRUE(calls.wrongCloses.empty()) << "closed a descriptor it did not open";
}

// The writer's second open is the file's, for its list.
INSTANTIATE_TEST_SUITE_P(
    SafeFileWrite, ListFault,
    ::testing::Values(
        ListFaultCase{"NoFault", "u:65534:rw", nullptr, 0, 0, Outcome::Replaced, true},
        ListFaultCase{"FileWithoutListReplacedAsBefore", nullptr, nullptr, 0, 0, Outcome::Replaced, true},
        ListFaultCase{"NoListReportedReplaced", "u:65534:rw", "fgetxattr", 1, ENODATA, Outcome::Replaced,
                      false},
        ListFaultCase{"ListsUnknownToFileSystemReplaced", "u:65534:rw", "fgetxattr", 1, ENOTSUP,
                      Outcome::Replaced, false},
        ListFaultCase{"ListUnreadableFails", "u:65534:rw", "fgetxattr", 1, EIO, Outcome::Failed, true},
        ListFaultCase{"FileUnreadableWrittenInPlace", "u:65534:rw", "open", 2, EACCES,
                      Outcome::WrittenInPlace, true},
        ListFaultCase{"FileOpenFailingOtherwiseFails", "u:65534:rw", "open", 2, EMFILE, Outcome::Failed,
                      true},
        ListFaultCase{"ListUnknownToTemporaryWrittenInPlace", "u:65534:rw", "fsetxattr", 1, ENOTSUP,
                      Outcome::WrittenInPlace, true},
        ListFaultCase{"ListNotPermittedWrittenInPlace", "u:65534:rw", "fsetxattr", 1, EPERM,
                      Outcome::WrittenInPlace, true},
        ListFaultCase{"ListCopyFailingOtherwiseWrittenInPlace", "u:65534:rw", "fsetxattr", 1, EIO,
                      Outcome::WrittenInPlace, true}),
    kelvra::test::CaseName());

} // namespace
