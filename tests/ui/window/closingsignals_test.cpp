// SIGTERM, SIGHUP and SIGINT close the main window as its close box does,
// behind a modal dialog or an open menu and before the window exists too; a second
// signal ends the process at once. Each function runs in a process of its
// own, since a process catches only one such signal.
// SPDX-License-Identifier: MIT

#include "application.h"
#include "closingsignals.h"

#include <QCloseEvent>
#include <QDialog>
#include <QMenu>
#include <QTimer>
#include <QtTest>

#include <csignal>
#include <initializer_list>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

using namespace kelvra;

namespace {

// Counts the close events it accepts, and notes whether a dialog or a menu
// was still open in front of it then.
class CountingWindow final : public QWidget {
public:
    int Closes = 0;
    bool InFrontAtClose = false;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++Closes;
        InFrontAtClose =
            QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr;
        QWidget::closeEvent(event);
    }
};

// How a child process ended: its exit code, or 128 + the signal that killed it.
int Ended(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
}

// Ends the loops when a test would otherwise hang, and tells that it did.
class Watchdog final {
    Q_DISABLE_COPY_MOVE(Watchdog)

public:
    Watchdog()
    {
        QTimer::singleShot(10000, &FContext, [this] {
            Fired = true;
            QCoreApplication::exit(99);
        });
    }
    bool Fired = false;

private:
    QObject FContext;
};

} // namespace

class ClosingSignalsTest : public QObject {
    Q_OBJECT

private slots:
    void SignalsCaughtOnceThenEndAtOnce_data();
    void SignalsCaughtOnceThenEndAtOnce();
    void SignalBeforeTheWindowExistsClosesItOnceShown();
    void SignalUnderAModalDialogClosesTheDialogThenTheWindow();
    void SignalOverTheErrorMessageClosesIt();
    void SignalWhileAMenuIsOpenClosesTheMenuThenTheWindow();
};

void ClosingSignalsTest::SignalsCaughtOnceThenEndAtOnce_data()
{
    QTest::addColumn<int>("ignoredAtStart");
    QTest::addColumn<QList<int>>("raised");
    QTest::addColumn<int>("ended");
    QTest::newRow("SIGTERM is caught") << 0 << QList<int>{SIGTERM} << 0;
    QTest::newRow("SIGHUP is caught") << 0 << QList<int>{SIGHUP} << 0;
    QTest::newRow("SIGINT is caught") << 0 << QList<int>{SIGINT} << 0;
    QTest::newRow("a second SIGTERM ends at once") << 0 << QList<int>{SIGTERM, SIGTERM} << 128 + SIGTERM;
    QTest::newRow("a second signal of another kind ends by its own")
        << 0 << QList<int>{SIGHUP, SIGINT} << 128 + SIGINT;
    QTest::newRow("a signal ignored at start stays ignored") << SIGHUP << QList<int>{SIGHUP, SIGHUP} << 0;
    QTest::newRow("an ignored signal is not the first one")
        << SIGINT << QList<int>{SIGINT, SIGTERM, SIGINT} << 0;
    QTest::newRow("other signals keep their own action") << 0 << QList<int>{SIGUSR1} << 128 + SIGUSR1;
}

void ClosingSignalsTest::SignalsCaughtOnceThenEndAtOnce()
{
    QFETCH(int, ignoredAtStart);
    QFETCH(QList<int>, raised);
    QFETCH(int, ended);
    // The child only catches and raises: nothing of Qt runs there.
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (ignoredAtStart != 0)
            std::signal(ignoredAtStart, SIG_IGN);
        CatchClosingSignals();
        for (const int number : raised)
            ::raise(number);
        ::_exit(0);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QCOMPARE(Ended(status), ended);
}

void ClosingSignalsTest::SignalBeforeTheWindowExistsClosesItOnceShown()
{
    CatchClosingSignals();
    ::raise(SIGTERM);
    // Qt tells of the last window closed only when it had been shown.
    int closesWhenLastWindowClosed = -1;
    Watchdog watchdog;
    const int exitCode = RunMainWindow([&] {
        auto window = std::make_unique<CountingWindow>();
        QObject::connect(qApp, &QGuiApplication::lastWindowClosed, window.get(),
                         [&, shown = window.get()] { closesWhenLastWindowClosed = shown->Closes; });
        return window;
    });
    QVERIFY(!watchdog.Fired);
    QCOMPARE(exitCode, 0);
    QCOMPARE(closesWhenLastWindowClosed, 1);
}

void ClosingSignalsTest::SignalUnderAModalDialogClosesTheDialogThenTheWindow()
{
    CatchClosingSignals();
    CountingWindow* window = nullptr;
    int dialogResult = -1;
    int closesWhenDialogEnded = -1;
    bool dialogOpenAtClose = true;
    Watchdog watchdog;
    const int exitCode = RunMainWindow([&] {
        auto made = std::make_unique<CountingWindow>();
        window = made.get();
        QTimer::singleShot(0, window, [&] {
            QDialog dialog(window);
            dialog.setModal(true);
            // Raised inside the dialog's own loop, once it shows.
            QTimer::singleShot(0, &dialog, [] { ::raise(SIGTERM); });
            dialogResult = dialog.exec();
            closesWhenDialogEnded = window->Closes;
            dialogOpenAtClose = window->InFrontAtClose;
        });
        return made;
    });
    QVERIFY(!watchdog.Fired);
    QCOMPARE(exitCode, 0);
    QCOMPARE(dialogResult, int(QDialog::Rejected));
    // The dialog closed first, then the window, once.
    QCOMPARE(closesWhenDialogEnded, 1);
    QVERIFY(!dialogOpenAtClose);
}

void ClosingSignalsTest::SignalOverTheErrorMessageClosesIt()
{
    CatchClosingSignals();
    QTimer::singleShot(0, qApp, [] { ::raise(SIGTERM); });
    Watchdog watchdog;
    const int exitCode = RunMainWindow(
        []() -> std::unique_ptr<QWidget> { throw std::runtime_error("the window could not be made"); });
    QCOMPARE(exitCode, 1);
    QVERIFY(!watchdog.Fired);
}

void ClosingSignalsTest::SignalWhileAMenuIsOpenClosesTheMenuThenTheWindow()
{
    CatchClosingSignals();
    bool menuEnded = false;
    int closesWhenMenuEnded = -1;
    bool menuOpenAtClose = true;
    Watchdog watchdog;
    const int exitCode = RunMainWindow([&] {
        auto made = std::make_unique<CountingWindow>();
        CountingWindow* window = made.get();
        QTimer::singleShot(0, window, [&, window] {
            QMenu menu(window);
            menu.addAction(QStringLiteral("Visszavonás"));
            QTimer::singleShot(0, &menu, [] { ::raise(SIGTERM); });
            menu.exec(window->mapToGlobal(QPoint(10, 10)));
            menuEnded = true;
            closesWhenMenuEnded = window->Closes;
            menuOpenAtClose = window->InFrontAtClose;
        });
        return made;
    });
    QVERIFY(!watchdog.Fired);
    QCOMPARE(exitCode, 0);
    QVERIFY(menuEnded);
    QCOMPARE(closesWhenMenuEnded, 1);
    QVERIFY(!menuOpenAtClose);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    ClosingSignalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "closingsignals_test.moc"
