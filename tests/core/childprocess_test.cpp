// Child processes of the tests: killed at their time limit, and with their test.
// SPDX-License-Identifier: MIT
#include "casename.h"
#include "childprocess.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <ostream>
#include <string>

#ifndef _WIN32

namespace {

using kelvra::test::ChildEnd;
using kelvra::test::ForkBoundChild;
using kelvra::test::WaitBoundChild;
using namespace std::chrono_literals;

// A child that never ends by itself, as a hung probe would.
[[noreturn]] void Spin()
{
    ::execl("/bin/sh", "sh", "-c", "while :; do :; done", static_cast<char*>(nullptr));
    ::_exit(127);
}

bool Gone(pid_t pid) { return ::kill(pid, 0) != 0 && errno == ESRCH; }

TEST(ChildProcess, HungProgramIsKilledAtItsTimeLimit)
{
    const kelvra::test::ProgramRun run =
        kelvra::test::RunBoundProgram({"/bin/sh", "-c", "echo $$; while :; do :; done"}, {}, 3s);
    EXPECT_TRUE(run.end.TimedOut());
    ASSERT_FALSE(run.output.empty());
    EXPECT_TRUE(Gone(std::stoi(run.output)));
}

TEST(ChildProcess, ProgramGetsItsEnvironmentAndOutputIsCollected)
{
    const kelvra::test::ProgramRun run = kelvra::test::RunBoundProgram(
        {"/bin/sh", "-c", "printf '%s|%s' \"$KELVRA_CHILD_TEST\" \"$PATH\"; exit 3"},
        {"KELVRA_CHILD_TEST=a b", "PATH=/nowhere"}, 30s);
    EXPECT_TRUE(run.end.ExitedWith(3));
    EXPECT_EQ(run.output, "a b|/nowhere");
}

// What happens to a spinning child when the process that started it is
// killed: a child started by ForkBoundChild is killed with it; one started by
// a plain fork() (as popen() does) is the control that shows it would outlive it.
struct OrphanCase {
    const char* name;
    bool bound;
    bool diesWithParent;
};

std::ostream& operator<<(std::ostream& out, const OrphanCase& c) { return out << c.name; }

class ChildOfKilledTest : public ::testing::TestWithParam<OrphanCase> {};

// Exit codes of the watcher below. A bound child ends with its parent: killed,
// or, when the parent died before the child had armed its death signal, by
// exiting with ForkBoundChild's code 127.
constexpr int ChildEnded = 0;
constexpr int ChildStillRunning = 1;
constexpr int WatcherFailed = 2;

TEST_P(ChildOfKilledTest, DiesWithItsParentWhenBound)
{
    const OrphanCase& c = GetParam();
    // The watcher adopts orphans of its descendants (a subreaper), so it can
    // see how the child ends once the child's parent has been killed; this
    // test's own process stays out of that.
    const pid_t watcher = ForkBoundChild();
    ASSERT_GE(watcher, 0);
    if (watcher == 0) {
        int pipe[2];
        if (::prctl(PR_SET_CHILD_SUBREAPER, 1) != 0 || ::pipe(pipe) != 0)
            ::_exit(WatcherFailed);
        const pid_t parent = ::fork(); // stands for a test that starts a child
        if (parent == 0) {
            const pid_t child = c.bound ? ForkBoundChild() : ::fork();
            if (child == 0)
                Spin();
            if (::write(pipe[1], &child, sizeof child) != static_cast<ssize_t>(sizeof child))
                ::_exit(WatcherFailed);
            for (;;)
                ::pause();
        }
        pid_t child = -1;
        if (parent < 0 || ::read(pipe[0], &child, sizeof child) != static_cast<ssize_t>(sizeof child) ||
            child <= 0)
            ::_exit(WatcherFailed);
        // The "test" is killed, as CTest or a user kills a test that hangs.
        ::kill(parent, SIGKILL);
        ::waitpid(parent, nullptr, 0);
        // Long enough for a loaded machine to deliver the signal; the
        // unbound child shows it is still running after a while.
        const ChildEnd end = WaitBoundChild(child, c.bound ? 30s : 2s);
        if (end.TimedOut())
            ::_exit(ChildStillRunning);
        const bool killed = WIFSIGNALED(*end.status) && WTERMSIG(*end.status) == SIGKILL;
        ::_exit(killed || end.ExitedWith(127) ? ChildEnded : WatcherFailed);
    }
    const ChildEnd watched = WaitBoundChild(watcher, 60s);
    ASSERT_FALSE(watched.TimedOut());
    EXPECT_TRUE(watched.ExitedWith(c.diesWithParent ? ChildEnded : ChildStillRunning))
        << "watcher's wait status " << *watched.status;
}

INSTANTIATE_TEST_SUITE_P(ChildProcess, ChildOfKilledTest,
                         ::testing::Values(OrphanCase{"BoundChildIsKilled", true, true},
                                           OrphanCase{"PlainForkedChildWouldOutliveIt", false, false}),
                         kelvra::test::CaseName());

} // namespace

#endif
