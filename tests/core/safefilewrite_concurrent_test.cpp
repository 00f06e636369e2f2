// Saves at the same moment on POSIX: several windows closing together (a
// logout) each replace the settings file, and none may remove the temporary
// file of a save still in progress, while the leftover of a killed save still
// goes at the next save.
// SPDX-License-Identifier: MIT
#include "settings/safefilewrite.h"

#include "casename.h"
#include "childprocess.h"
#include "tempfolder.h"
#include "writerfaults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using kelvra::test::FolderEntries;
using kelvra::test::ReadBytes;
using kelvra::test::TempFolder;
using kelvra::test::WriteBytes;
namespace fs = std::filesystem;

// The text that saver `saver` writes in its `round`-th save.
std::string Version(int saver, int round)
{
    return "[Def]\nIndul=" + std::to_string(round) + "\nKellKiszallo=" + std::to_string(saver) + "\n";
}

constexpr int SavesEach = 2000;

// Two processes each save 2,000 times, as fast as they can, while this one
// reads the file again and again: every save succeeds, every read finds one
// whole version, and no temporary file is left.
TEST(ConcurrentSaves, NeitherRemovesTheOthersTemporaryFile)
{
    TempFolder folder;
    const fs::path file = folder.SettingsFile();
    const std::string first = Version(0, 0);
    WriteBytes(file, first);
    std::set<std::string> written = {first};
    for (int saver = 1; saver <= 2; ++saver) {
        for (int round = 0; round < SavesEach; ++round)
            written.insert(Version(saver, round));
    }

    // Both savers wait at the pipe until each has started, so that their
    // saves overlap.
    int start[2] = {-1, -1};
    ASSERT_EQ(::pipe2(start, O_CLOEXEC), 0);
    std::vector<pid_t> savers;
    for (int saver = 1; saver <= 2; ++saver) {
        const pid_t child = kelvra::test::ForkBoundChild();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(start[1]);
            char go = 0;
            if (::read(start[0], &go, 1) != 1)
                ::_exit(4);
            int failures = 0;
            for (int round = 0; round < SavesEach; ++round) {
                try {
                    kelvra::ReplaceFileSafely(file.string(), Version(saver, round));
                } catch (const std::exception& error) {
                    if (failures++ == 0)
                        std::fprintf(stderr, "saver %d, save %d: %s\n", saver, round, error.what());
                }
            }
            if (failures != 0)
                std::fprintf(stderr, "saver %d: %d of %d saves failed\n", saver, failures, SavesEach);
            ::_exit(failures == 0 ? 0 : 1);
        }
        savers.push_back(child);
    }
    ::close(start[0]);
    ASSERT_EQ(::write(start[1], "gg", 2), 2);
    ::close(start[1]);

    // Read until both have ended.
    int reads = 0;
    std::vector<std::string> torn;
    std::vector<std::optional<int>> statuses(savers.size());
    const auto running = [&] {
        return std::any_of(statuses.begin(), statuses.end(), [](const auto& s) { return !s; });
    };
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    while (running() && std::chrono::steady_clock::now() < deadline) {
        const std::string text = ReadBytes(file);
        ++reads;
        if (written.count(text) == 0 && torn.size() < 5)
            torn.push_back(text);
        for (std::size_t i = 0; i < savers.size(); ++i) {
            int status = 0;
            if (!statuses[i] && ::waitpid(savers[i], &status, WNOHANG) == savers[i])
                statuses[i] = status;
        }
    }
    for (std::size_t i = 0; i < savers.size(); ++i) {
        if (!statuses[i]) {
            static_cast<void>(kelvra::test::WaitBoundChild(savers[i], std::chrono::milliseconds(0)));
            ADD_FAILURE() << "saver " << i + 1 << " did not end in time";
            continue;
        }
        EXPECT_TRUE(WIFEXITED(*statuses[i]) && WEXITSTATUS(*statuses[i]) == 0)
            << "saver " << i + 1 << " had failed saves (see its output)";
    }
    EXPECT_GT(reads, 0);
    EXPECT_TRUE(torn.empty()) << "read a text no save wrote: " << torn.front();
    const std::string last = ReadBytes(file);
    EXPECT_TRUE(last == Version(1, SavesEach - 1) || last == Version(2, SavesEach - 1)) << last;
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

// A temporary file beside the settings file, as a save leaves it: locked
// while that save is still writing it, unlocked once the save was killed
// (a lock dies with its process).
struct LeftoverCase {
    const char* name;
    bool locked;  // a save is still writing it
    bool removed; // by the next save
};

std::ostream& operator<<(std::ostream& out, const LeftoverCase& c) { return out << c.name; }

class TemporaryFileOfAnotherSave : public ::testing::TestWithParam<LeftoverCase> {};

TEST_P(TemporaryFileOfAnotherSave, IsRemovedOnlyWhenNoSaveHoldsIt)
{
    const LeftoverCase& c = GetParam();
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), Version(0, 0));
    const fs::path temporary = folder.Path() / "Kelvra.ini.0123456789ab.tmp";
    WriteBytes(temporary, Version(1, 1));
    // A lock belongs to the open file, so one held by this process stands
    // for another process's as well.
    const int held = ::open(temporary.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    if (c.locked) {
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    } else {
        ::close(held);
    }

    kelvra::ReplaceFileSafely(folder.SettingsFile().string(), Version(2, 2));

    EXPECT_EQ(ReadBytes(folder.SettingsFile()), Version(2, 2));
    EXPECT_EQ(fs::exists(temporary), !c.removed);
    if (!c.removed) {
        EXPECT_EQ(ReadBytes(temporary), Version(1, 1)) << "another save's file was touched";
    }
    if (c.locked)
        ::close(held);
    // Once that save has ended, the next save clears what it left.
    kelvra::ReplaceFileSafely(folder.SettingsFile().string(), Version(2, 3));
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

INSTANTIATE_TEST_SUITE_P(SafeFileWrite, TemporaryFileOfAnotherSave,
                         ::testing::Values(LeftoverCase{"LeftByAKilledSave", false, true},
                                           LeftoverCase{"StillBeingWritten", true, false}),
                         kelvra::test::CaseName());

// Another save's leftover removal may come upon a temporary file between
// its creation and its lock. It then holds the lock or has already removed
// the file; either way the save goes on with a new name.
struct RaceCase {
    const char* name;
    bool removed; // the other save removed the file before letting go of it
};

std::ostream& operator<<(std::ostream& out, const RaceCase& c) { return out << c.name; }

class TemporaryFileTakenBeforeItsLock : public ::testing::TestWithParam<RaceCase> {};

TEST_P(TemporaryFileTakenBeforeItsLock, SaveGoesOnWithAnotherName)
{
    TempFolder folder;
    WriteBytes(folder.SettingsFile(), Version(0, 0));
    std::vector<std::string> steps;
    {
        kelvra::test::RecordingCalls probe;
        const kelvra::FileSystemCallsOverride use(probe);
        kelvra::ReplaceFileSafely(folder.SettingsFile().string(), Version(0, 1));
        steps = probe.steps;
    }
    const auto lock = std::find(steps.begin(), steps.end(), "flock");
    ASSERT_NE(lock, steps.end());
    kelvra::test::RecordingCalls calls;
    calls.actAt = lock - steps.begin();
    int held = -1;
    std::string taken;
    calls.action = [&] {
        for (const std::string& name : FolderEntries(folder.Path())) {
            if (kelvra::IsTemporaryNameOf(name, "Kelvra.ini"))
                taken = (folder.Path() / name).string();
        }
        held = ::open(taken.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
        if (GetParam().removed) {
            ::unlink(taken.c_str());
            ::close(held);
            held = -1;
        }
    };
    {
        const kelvra::FileSystemCallsOverride use(calls);
        kelvra::ReplaceFileSafely(folder.SettingsFile().string(), Version(2, 2));
    }
    ASSERT_FALSE(taken.empty());
    EXPECT_EQ(calls.createModes.size(), 2U) << "not one new name";
    EXPECT_EQ(ReadBytes(folder.SettingsFile()), Version(2, 2));
    EXPECT_TRUE(calls.openFds.empty());
    if (held >= 0) {
        // The other save removes what it holds.
        ::unlink(taken.c_str());
        ::close(held);
    }
    EXPECT_EQ(FolderEntries(folder.Path()), std::vector<std::string>{"Kelvra.ini"});
}

INSTANTIATE_TEST_SUITE_P(SafeFileWrite, TemporaryFileTakenBeforeItsLock,
                         ::testing::Values(RaceCase{"OtherSaveHoldsItsLock", false},
                                           RaceCase{"OtherSaveRemovedIt", true}),
                         kelvra::test::CaseName());

} // namespace
