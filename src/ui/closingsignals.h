// The signals by which a logout, a shutdown or Ctrl+C ask the program to end,
// handed to the event loop.
// SPDX-License-Identifier: MIT
#pragma once

#include <QObject>

namespace kelvra {

// Catches SIGTERM, SIGHUP and SIGINT from now on, where the system has them.
// The handler does no more than a signal handler safely may: it writes the
// signal into a pipe that ClosingSignals reads in the event loop, so a signal
// caught before the application object exists waits there until the loop
// runs. A second signal, once one has been caught, ends the process at once
// by that signal's default action: the program is closing and has been asked
// again, and whoever sent it sees the program killed by it, as a shell or a
// session manager expects. A signal that was ignored when the program
// started (nohup, a script's background job) stays ignored. Call once.
void CatchClosingSignals();

// Emits CloseRequested in the event loop when a caught signal has come, once
// per signal caught (only the first can be seen: a second one ends the
// process). Without CatchClosingSignals it never emits.
class ClosingSignals final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ClosingSignals)

public:
    explicit ClosingSignals(QObject* parent = nullptr);
    ~ClosingSignals() override;

signals:
    void CloseRequested();
};

} // namespace kelvra
