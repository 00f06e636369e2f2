// Child processes of a test that die with it and are waited for with a time limit (POSIX).
// SPDX-License-Identifier: MIT
#pragma once

#ifndef _WIN32

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace kelvra::test {

// fork() for a test: the child is killed (SIGKILL) the moment the test's
// process ends, however it ends, so a child that hangs cannot outlive a test
// that was killed. Returns 0 in the child, its id in the parent, -1 on failure.
inline pid_t ForkBoundChild()
{
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        // The parent may have died before the death signal was armed.
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != parent)
            ::_exit(127);
    }
    return child;
}

// How a child ended: its wait status, or nothing when it was still running at
// the time limit (it has then been killed and reaped).
struct ChildEnd {
    std::optional<int> status;
    [[nodiscard]] bool TimedOut() const { return !status.has_value(); }
    [[nodiscard]] bool ExitedWith(int code) const
    {
        return status && WIFEXITED(*status) && WEXITSTATUS(*status) == code;
    }
};

// Waits for `child` until `limit` has passed, then kills and reaps it.
inline ChildEnd WaitBoundChild(pid_t child, std::chrono::milliseconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        int status = 0;
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child)
            return {status};
        if (done < 0 && errno != EINTR)
            return {std::nullopt};
        if (std::chrono::steady_clock::now() >= deadline) {
            ::kill(child, SIGKILL);
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {}
            return {std::nullopt};
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// What a program run by RunBoundProgram printed and how it ended.
struct ProgramRun {
    std::string output; // its standard output
    ChildEnd end;
};

// Runs `arguments[0]` (a path; no shell) with `environment` added to this
// process's, collects its standard output, and kills it when it has not
// ended within `limit` or when the test's process dies.
inline ProgramRun RunBoundProgram(const std::vector<std::string>& arguments,
                                  const std::vector<std::string>& environment,
                                  std::chrono::milliseconds limit)
{
    ProgramRun run;
    std::array<int, 2> pipe{};
    if (arguments.empty() || ::pipe(pipe.data()) != 0)
        return run;
    // Everything the child needs is made before fork(): after it, only
    // async-signal-safe calls.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    std::vector<std::string> variables = environment;
    const auto setHere = [&](std::string_view entry) {
        const std::string_view name = entry.substr(0, entry.find('=') + 1);
        return std::any_of(environment.begin(), environment.end(),
                           [&](const std::string& own) { return own.starts_with(name); });
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!setHere(*entry))
            variables.emplace_back(*entry);
    }
    std::vector<char*> envp;
    for (std::string& variable : variables)
        envp.push_back(variable.data());
    envp.push_back(nullptr);

    const pid_t child = ForkBoundChild();
    if (child == 0) {
        ::dup2(pipe[1], STDOUT_FILENO);
        ::close(pipe[0]);
        ::close(pipe[1]);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return run;
    }
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            break;
        pollfd readable{pipe[0], POLLIN, 0};
        const int ready = ::poll(&readable, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        std::array<char, 4096> buffer{};
        const ssize_t got = ::read(pipe[0], buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break; // end of output: the child closed it or ended
        run.output.append(buffer.data(), static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    run.end = WaitBoundChild(child, std::max(left, std::chrono::milliseconds(0)));
    return run;
}

} // namespace kelvra::test

#endif
