// Catching the closing signals through a pipe that the event loop watches.
// SPDX-License-Identifier: MIT
#include "closingsignals.h"

#include <QSocketNotifier>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace kelvra {

#ifdef Q_OS_UNIX
namespace {

constexpr int Caught[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; -1 until CatchClosingSignals made it.
int ReadEnd = -1;
int WriteEnd = -1;
// Set by the first signal caught; clear from the start. atomic_flag is
// lock-free everywhere, so the handler may use it, on two threads at once too.
std::atomic_flag Closing;

void OnClosingSignal(int number)
{
    if (Closing.test_and_set()) {
        // Blocked until the handler returns, then the default ends the process.
        ::signal(number, SIG_DFL);
        ::raise(number);
        return;
    }
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // The pipe never blocks; a full one already tells the loop to close.
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd, &byte, 1);
    errno = savedErrno;
}

} // namespace

void CatchClosingSignals()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    ReadEnd = ends[0];
    WriteEnd = ends[1];

    struct sigaction action = {};
    action.sa_handler = OnClosingSignal;
    // One handler at a time on a thread; interrupted calls go on.
    sigemptyset(&action.sa_mask);
    for (const int number : Caught)
        sigaddset(&action.sa_mask, number);
    action.sa_flags = SA_RESTART;
    for (const int number : Caught) {
        struct sigaction inherited = {};
        if (::sigaction(number, nullptr, &inherited) == 0 && inherited.sa_handler == SIG_IGN)
            continue;
        ::sigaction(number, &action, nullptr);
    }
}

ClosingSignals::ClosingSignals(QObject* parent) : QObject(parent)
{
    if (ReadEnd < 0)
        return;
    auto* notifier = new QSocketNotifier(ReadEnd, QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] {
        char bytes[16];
        ssize_t count = 0;
        while ((count = ::read(ReadEnd, bytes, sizeof bytes)) > 0) {
            for (ssize_t i = 0; i < count; ++i)
                emit CloseRequested();
        }
    });
}

#else

// No such signals here: the session ends the program through its windows.
void CatchClosingSignals() {}

ClosingSignals::ClosingSignals(QObject* parent) : QObject(parent) {}

#endif

ClosingSignals::~ClosingSignals() = default;

} // namespace kelvra
