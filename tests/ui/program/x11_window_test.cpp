// The scoring window and its splash on a real X server with a window
// manager: the splash never takes the focus, each fade step reaches the
// server when it is made, and the window takes its designed sizes and places
// and can be made small. Runs under xvfb_run.sh; takes a screenshot.
// SPDX-License-Identifier: MIT

#include "logo.h"
#include "mainformtest.h"

#include <QProcess>
#include <QScreen>
#include <QToolButton>

#include <optional>

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Runs an X tool and waits for it, without running this process's event
// loop meanwhile; gives its output, or nothing when it failed. The tool dies
// with this test and is killed after ten seconds.
std::optional<QString> RunTool(const QString& program, const QStringList& arguments)
{
    QProcess process;
    const pid_t test = ::getpid();
    process.setChildProcessModifier([test] {
        if (::prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || ::getppid() != test)
            ::_exit(127);
    });
    process.start(program, arguments);
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        qWarning("%s failed (%s, exit code %d): %s", qPrintable(program), qPrintable(process.errorString()),
                 process.exitCode(), process.readAllStandardError().constData());
        return std::nullopt;
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// _NET_WM_WINDOW_OPACITY of the window as the X server holds it, -1 if unset.
qint64 ServerOpacity(WId window)
{
    const QString text = RunTool(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window),
                                                           QStringLiteral("_NET_WM_WINDOW_OPACITY")})
                             .value_or(QString());
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    bool ok = false;
    const qint64 value = equals < 0 ? -1 : text.mid(equals + 1).trimmed().toLongLong(&ok);
    return ok ? value : -1;
}

// The splash shown by the window, held up by its timers being stopped.
Tfrm_Logo* HeldSplash()
{
    Tfrm_Logo* splash = frm_Logo.data();
    if (splash == nullptr)
        return nullptr;
    for (QTimer* timer : splash->findChildren<QTimer*>())
        timer->stop();
    return splash;
}

} // namespace

class X11WindowTest : public WindowTest {
    Q_OBJECT

private slots:
    void ClickOnTheSplashLeavesTheKeyboardToTheEntryBox();
    void EachFadeStepReachesTheServerWhenMade();
    void WindowCoversTheWorkArea();
    void BandsAndButtonsTakeTheirDesignedPlaces();
    void WindowCanBeMadeSmall();
    void Screenshot();
};

void X11WindowTest::ClickOnTheSplashLeavesTheKeyboardToTheEntryBox()
{
    Tfrm_Logo* splash = HeldSplash();
    QVERIFY(splash != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    QTRY_COMPARE(QApplication::activeWindow(), window.get());
    const QPoint centre = splash->geometry().center();
    QVERIFY(RunTool(QStringLiteral("xdotool"),
                    {QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y()),
                     QStringLiteral("click"), QStringLiteral("1")})
                .has_value());
    QTest::qWait(300);
    qInfo("after the click: %s focus %s; window %llu, splash %llu",
          qPrintable(RunTool(QStringLiteral("xprop"),
                             {QStringLiteral("-root"), QStringLiteral("_NET_ACTIVE_WINDOW")})
                         .value_or(QString())
                         .trimmed()),
          qPrintable(RunTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus")})
                         .value_or(QString())
                         .trimmed()),
          static_cast<unsigned long long>(window->winId()), static_cast<unsigned long long>(splash->winId()));
    QVERIFY(!splash->isActiveWindow());
    QCOMPARE(QApplication::activeWindow(), window.get());
    QCOMPARE(QApplication::focusWidget(), c.EditEx1);
    QVERIFY(RunTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                QStringLiteral("30"), QStringLiteral("60")})
                .has_value());
    QTRY_COMPARE(c.EditEx1->text(), QStringLiteral("60"));
}

void X11WindowTest::EachFadeStepReachesTheServerWhenMade()
{
    Tfrm_Logo* splash = HeldSplash();
    QVERIFY(splash != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    const WId id = splash->winId();
    // Every step but the last, which closes the splash; between the step and
    // the reading this process handles no event, so only a step that went
    // out when it was made can be read back.
    for (int step = 1; step <= 22; ++step) {
        splash->Timer2Timer();
        const int alpha = 255 - 10 * step;
        const qint64 expected = qRound64(alpha / 255.0 * 0xffffffffU);
        const qint64 read = ServerOpacity(id);
        QVERIFY2(std::abs(read - expected) <= 1,
                 qPrintable(QStringLiteral("step %1: the server holds %2, the splash set %3")
                                .arg(step)
                                .arg(read)
                                .arg(expected)));
    }
}

void X11WindowTest::WindowCoversTheWorkArea()
{
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    QTRY_COMPARE(window->frameGeometry().topLeft(), QPoint(0, 0));
    QTRY_COMPARE(window->frameGeometry().bottomRight(), workArea.bottomRight());
}

void X11WindowTest::BandsAndButtonsTakeTheirDesignedPlaces()
{
    auto* toolBar = window->findChild<QToolBar*>(QStringLiteral("ToolBar1"));
    QVERIFY(toolBar != nullptr);
    QCOMPARE(toolBar->geometry(), QRect(0, 0, window->width(), 46));
    QCOMPARE(c.Panel1->mapTo(window.get(), QPoint(0, 0)).y(), 46);
    QCOMPARE(c.StatusBar1->height(), 19);
    QCOMPARE(c.StatusBar1->mapTo(window.get(), QPoint(0, 0)).y(), window->height() - 19);
    const QList<std::pair<QAction*, int>> lefts = {
        {c.aUj, 9}, {c.aTorol, 77}, {c.aBeallit, 153}, {c.aBezar, 229}};
    for (const auto& [action, left] : lefts) {
        QWidget* button = toolBar->widgetForAction(action);
        QVERIFY(button != nullptr);
        QCOMPARE(button->mapTo(window.get(), QPoint(0, 0)).x(), left);
        QCOMPARE(button->size(), QSize(68, 40));
    }
}

void X11WindowTest::WindowCanBeMadeSmall()
{
    window->resize(300, 200);
    QTRY_COMPARE(window->size(), QSize(300, 200));
    QCOMPARE(window->minimumSize(), QSize(0, 0));
    QCOMPARE(c.DBGrid1->width(), 150);
}

void X11WindowTest::Screenshot()
{
    QTest::qWait(300);
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const QString name = QStringLiteral("x11-window-%1x%2.png").arg(screen.width()).arg(screen.height());
    QVERIFY(RunTool(QStringLiteral("import"),
                    {QStringLiteral("-window"), QStringLiteral("root"), QStringLiteral("PNG24:") + name})
                .has_value());
}

KELVRA_MAINFORM_TEST_MAIN(X11WindowTest)

#include "x11_window_test.moc"
