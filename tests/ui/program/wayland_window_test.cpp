// The scoring window and its splash in a Wayland session (weston's headless
// compositor, run by weston_run.sh): the platform the program's start
// chooses, the splash shown and gone without taking the keyboard from the
// entry box, its fade painted where the window has no opacity, and not a
// line on the console. CTest picks the cases that fit each session.
// SPDX-License-Identifier: MIT

#include "logo.h"
#include "mainformtest.h"

#include <QGraphicsOpacityEffect>
#include <QMutex>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Every message Qt and the program print, from the program's start on.
QMutex consoleLock;
QStringList console;
QtMessageHandler passOn = nullptr;

void RecordMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    {
        const QMutexLocker locker(&consoleLock);
        console << message;
    }
    if (passOn != nullptr)
        passOn(type, context, message);
}

// A key-coloured pixel is see-through whatever the fade; this one is not.
QPoint OpaquePixel(const QImage& picture)
{
    for (int y = 0; y < picture.height(); y += 7) {
        for (int x = 0; x < picture.width(); x += 7) {
            if (qAlpha(picture.pixel(x, y)) == 255)
                return {x, y};
        }
    }
    return {-1, -1};
}

} // namespace

class WaylandWindowTest : public WindowTest {
    Q_OBJECT

public:
    WaylandWindowTest() : WindowTest(OpenBefore::Never) {}

private slots:
    void initTestCase();
    void StartsOnX11();
    void StartsOnWayland();
    void SplashComesAndGoesNeverActive();
    void SplashLeavesTheKeyboardToTheEntryBox();
    void SplashFadesByPaintingItsPicture();
    void NothingOnTheConsole();
};

void WaylandWindowTest::initTestCase()
{
    // QtTest has put its own handler in: messages go on to it.
    passOn = qInstallMessageHandler(RecordMessage);
}

void WaylandWindowTest::StartsOnX11() { QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb")); }

void WaylandWindowTest::StartsOnWayland()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
}

void WaylandWindowTest::SplashComesAndGoesNeverActive()
{
    window = MakeMainWindow();
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(!frm_Logo.isNull(), 10000);
    const QPointer<Tfrm_Logo> splash = frm_Logo;
    QVERIFY(QTest::qWaitForWindowExposed(splash.data()));
    QWindow* const splashWindow = splash->windowHandle();
    int turns = 0;
    while (!splash.isNull()) {
        QVERIFY(QGuiApplication::focusWindow() != splashWindow);
        QTest::qWait(20);
        QVERIFY2(++turns < 500, "the splash stays");
    }
    // It faded for a while, and is gone with the window still there.
    QVERIFY(turns > 10);
    QVERIFY(window->isVisible());
}

void WaylandWindowTest::SplashLeavesTheKeyboardToTheEntryBox()
{
    QString failure;
    window = MakeMainWindow();
    QVERIFY(FindComponents(*window, c, failure));
    // Shown as the program shows it; the compositor gives the new window the
    // keyboard, which a Wayland client cannot ask for.
    window->show();
    QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window.get(), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(!frm_Logo.isNull(), 10000);
    const QPointer<Tfrm_Logo> splash = frm_Logo;
    QVERIFY(QTest::qWaitForWindowExposed(splash.data()));
    // While the splash is up, and after it has freed itself.
    int turns = 0;
    while (!splash.isNull()) {
        QCOMPARE(QApplication::activeWindow(), window.get());
        QCOMPARE(QApplication::focusWidget(), c.EditEx1);
        QVERIFY(!splash->isActiveWindow());
        QTest::qWait(20);
        QVERIFY2(++turns < 500, "the splash stays");
    }
    QTest::qWait(200);
    QCOMPARE(QApplication::activeWindow(), window.get());
    QCOMPARE(QApplication::focusWidget(), c.EditEx1);
}

void WaylandWindowTest::SplashFadesByPaintingItsPicture()
{
    window = MakeMainWindow();
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(!frm_Logo.isNull(), 10000);
    Tfrm_Logo* splash = frm_Logo.data();
    for (QTimer* timer : splash->findChildren<QTimer*>())
        timer->stop();
    auto* picture = splash->findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture != nullptr);
    const QPoint pixel = OpaquePixel(picture->pixmap().toImage());
    QVERIFY(pixel.x() >= 0);
    for (int step = 1; step <= 22; ++step) {
        splash->Timer2Timer();
        const int alpha = 255 - 10 * step;
        QCOMPARE(splash->AlphaBlendValue(), alpha);
        // The window itself stays opaque; its picture is painted fainter.
        QCOMPARE(splash->windowOpacity(), 1.0);
        QImage painted(splash->size(), QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        splash->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        const int drawn = qAlpha(painted.pixel(picture->mapTo(splash, pixel)));
        QVERIFY2(qAbs(drawn - alpha) <= 1,
                 qPrintable(
                     QStringLiteral("step %1: painted at alpha %2, not %3").arg(step).arg(drawn).arg(alpha)));
    }
}

void WaylandWindowTest::NothingOnTheConsole()
{
    const QMutexLocker locker(&consoleLock);
    QVERIFY2(console.isEmpty(), qPrintable(console.join(u'\n')));
}

// The program's own start, with every message recorded from the first.
int main(int argc, char* argv[])
{
    passOn = qInstallMessageHandler(RecordMessage);
    const auto app = kelvra::StartApplication(argv[0]);
    if (!app)
        return 1;
    WaylandWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "wayland_window_test.moc"
