// The splash: its centring rule, its time line driven tick by tick, its
// see-through key colour, and that it never keeps the program alive.
// SPDX-License-Identifier: MIT

#include "keycolour.h"
#include "logo.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

using kelvra::Tfrm_Logo;

namespace {

// Drives the splash window through its two timers and checks its placement, key-colour
// transparency, fade arithmetic and lifetime. init makes a fresh owner widget, and each splash is
// parented to it. cleanup destroys the owner, flushes deferred deletes and requires the splash to
// be gone, so no test may leave one behind. Most tests call Timer1Timer and then Timer2Timer
// directly to step the time line one tick at a time; only RealTimersRunTheWholeTimeLine and the
// quit test let the event loop run it. A message handler drops two offscreen-platform warnings
// that opacity and mask changes would otherwise print at every step.
QTimer* TimerOf(Tfrm_Logo* splash, const char* name)
{
    // Finds the timer by object name among the splash's descendants; the result is null when no
    // child has that name.
    return splash->findChild<QTimer*>(QLatin1String(name));
}

// deleteLater only posts a DeferredDelete event. Sending the posted ones here carries out such a
// delete at once, without running an event loop.
void FlushDeferredDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The offscreen test platform can neither fade nor shape a window and says
// so at every step; exactly those two notes are dropped there.
QtMessageHandler previousHandler = nullptr;

void DropOffscreenNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // A message is dropped only if all three hold: it is a warning, the platform is offscreen, and
    // it has one of these two exact texts. Everything else goes on to the handler that was
    // installed before.
    if (type == QtWarningMsg && QGuiApplication::platformName() == QLatin1String("offscreen") &&
        (message == QLatin1String("This plugin does not support setting window opacity") ||
         message == QLatin1String("This plugin does not support setting window masks"))) {
        return;
    }
    previousHandler(type, context, message);
}

} // namespace

class LogoTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void DesktopCenterTopLeft_data();
    void DesktopCenterTopLeft();

    void KeyColourSeeThrough_data();
    void KeyColourSeeThrough();

    void IsBorderlessStayOnTopAndFixedSize();
    void OpaqueAndWaitingUntilTimer1Ticks();
    void Timer1TicksOnceAndStartsTheFade();
    void FadeStepLowersAlpha_data();
    void FadeStepLowersAlpha();
    void Step23ClosesAndFreesTheSplash();
    void FadeStepWrapsInEightBits();
    void ClickLeavesTimingAlone();
    void KeyColourIsSeeThroughAtEveryAlpha();
    void RealTimersRunTheWholeTimeLine();
    void OwnerFreesASplashStillFading();
    void ClosingTheMainWindowQuitsWhileTheSplashFades();

private:
    // Parent of every splash, so destroying it also destroys any splash still alive.
    std::unique_ptr<QWidget> owner;
    // QPointer becomes null when the splash is destroyed, which is how the tests see that it freed
    // itself.
    QPointer<Tfrm_Logo> splash;

    // Shows a splash as the scoring window does, with the real timers
    // stopped so that the test alone decides when they tick.
    void ShowDrivenSplash()
    {
        splash = new Tfrm_Logo(owner.get());
        // Step23ClosesAndFreesTheSplash expects this global to become null again once the splash
        // is freed.
        kelvra::frm_Logo = splash;
        splash->show();
    }
};

// Installed once for the whole run; the previous handler is kept so that all other messages still
// reach it.
void LogoTest::initTestCase() { previousHandler = qInstallMessageHandler(DropOffscreenNotes); }

void LogoTest::init() { owner = std::make_unique<QWidget>(); }

void LogoTest::cleanup()
{
    // Resetting the owner deletes any splash still parented to it. The flush then completes a
    // deleteLater the splash may have queued itself.
    owner.reset();
    FlushDeferredDeletes();
    QVERIFY(splash.isNull());
}

void LogoTest::DesktopCenterTopLeft_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<QPoint>("expected");
    // Each axis gets half its spare room: (1920 - 600) / 2 = 660 and (1080 - 400) / 2 = 340.
    QTest::newRow("full-hd") << QSize(1920, 1080) << QPoint(660, 340);
    // The spare room is 767 by 369, which halves to 383.5 and 184.5; the expected point keeps only
    // 383 and 184.
    QTest::newRow("odd spare room drops the half pixel") << QSize(1367, 769) << QPoint(383, 184);
    QTest::newRow("two screens side by side") << QSize(3840, 1080) << QPoint(1620, 340);
    QTest::newRow("exactly the splash") << QSize(600, 400) << QPoint(0, 0);
    QTest::newRow("one pixel to spare") << QSize(601, 401) << QPoint(0, 0);
    // A screen narrower than the splash gives x = 0 rather than a negative value, while y is still
    // centred.
    QTest::newRow("narrower than the splash") << QSize(500, 1080) << QPoint(0, 340);
    QTest::newRow("one pixel narrower") << QSize(599, 1080) << QPoint(0, 340);
    QTest::newRow("lower than the splash") << QSize(1920, 300) << QPoint(660, 0);
    QTest::newRow("smaller both ways") << QSize(320, 240) << QPoint(0, 0);
}

void LogoTest::DesktopCenterTopLeft()
{
    QFETCH(QSize, screen);
    QFETCH(QPoint, expected);
    QCOMPARE(kelvra::DesktopCenterTopLeft(screen, QSize(600, 400)), expected);
}

void LogoTest::KeyColourSeeThrough_data()
{
    QTest::addColumn<QRgb>("in");
    QTest::addColumn<QRgb>("out");
    // Only exact grey 128,128,128 becomes fully transparent zero, whatever its alpha; a colour one
    // step off in any channel keeps its value.
    QTest::newRow("key colour") << qRgb(128, 128, 128) << QRgb(0);
    QTest::newRow("key colour with its alpha already low") << qRgba(128, 128, 128, 7) << QRgb(0);
    QTest::newRow("red one below") << qRgb(127, 128, 128) << qRgb(127, 128, 128);
    QTest::newRow("green one above") << qRgb(128, 129, 128) << qRgb(128, 129, 128);
    QTest::newRow("blue one above") << qRgb(128, 128, 129) << qRgb(128, 128, 129);
    QTest::newRow("black") << qRgb(0, 0, 0) << qRgb(0, 0, 0);
    QTest::newRow("white") << qRgb(255, 255, 255) << qRgb(255, 255, 255);
    // Pixels other than the key keep their colour but get alpha 255.
    QTest::newRow("other pixels become opaque") << qRgba(10, 20, 30, 40) << qRgb(10, 20, 30);
}

void LogoTest::KeyColourSeeThrough()
{
    QFETCH(QRgb, in);
    QFETCH(QRgb, out);
    QImage picture(3, 2, QImage::Format_ARGB32);
    picture.fill(qRgb(1, 2, 3));
    // Only one pixel carries the case under test; pixel (0, 0) checks that the filler colour
    // passes through unchanged.
    picture.setPixel(2, 1, in);
    const QImage keyed = kelvra::WithKeyColourSeeThrough(picture);
    QCOMPARE(keyed.format(), QImage::Format_ARGB32);
    QCOMPARE(keyed.pixel(2, 1), out);
    QCOMPARE(keyed.pixel(0, 0), qRgb(1, 2, 3));
}

void LogoTest::IsBorderlessStayOnTopAndFixedSize()
{
    ShowDrivenSplash();
    const Qt::WindowFlags flags = splash->windowFlags();
    QVERIFY(splash->isWindow());
    QVERIFY(flags.testFlag(Qt::FramelessWindowHint));
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(splash->size(), QSize(600, 400));
    QCOMPARE(splash->minimumSize(), splash->maximumSize());
    // With quit-on-close off, closing the splash is not what ends the application;
    // ClosingTheMainWindowQuitsWhileTheSplashFades relies on this.
    QVERIFY(!splash->testAttribute(Qt::WA_QuitOnClose));
    // Centred on the virtual screen of the test platform.
    const QSize screen = QGuiApplication::primaryScreen()->virtualSize();
    QCOMPARE(splash->pos(), kelvra::DesktopCenterTopLeft(screen, QSize(600, 400)));
}

void LogoTest::OpaqueAndWaitingUntilTimer1Ticks()
{
    ShowDrivenSplash();
    QTimer* timer1 = TimerOf(splash, "Timer1");
    QTimer* timer2 = TimerOf(splash, "Timer2");
    QVERIFY(timer1 && timer2);
    QVERIFY(splash->isVisible());
    QVERIFY(timer1->isActive());
    QCOMPARE(timer1->interval(), 1000);
    QVERIFY(!timer2->isActive());
    QCOMPARE(timer2->interval(), 21);
    QCOMPARE(splash->AlphaBlendValue(), quint8(255));
    QCOMPARE(splash->windowOpacity(), 1.0);
}

void LogoTest::Timer1TicksOnceAndStartsTheFade()
{
    ShowDrivenSplash();
    QTimer* timer1 = TimerOf(splash, "Timer1");
    QTimer* timer2 = TimerOf(splash, "Timer2");
    splash->Timer1Timer();
    QVERIFY(!timer1->isActive());
    QVERIFY(timer2->isActive());
    QCOMPARE(splash->AlphaBlendValue(), quint8(255));
    QVERIFY(splash->isVisible());
}

void LogoTest::FadeStepLowersAlpha_data()
{
    QTest::addColumn<int>("steps");
    QTest::addColumn<int>("alpha");
    // Each Timer2 step subtracts 10 from 255: one step gives 245, eleven give 145, and twenty-two
    // give 35, which is still above the closing limit of 33.
    QTest::newRow("first step") << 1 << 245;
    QTest::newRow("second step") << 2 << 235;
    QTest::newRow("halfway") << 11 << 145;
    QTest::newRow("step 21") << 21 << 45;
    QTest::newRow("step 22 is the last one still shown") << 22 << 35;
}

void LogoTest::FadeStepLowersAlpha()
{
    QFETCH(int, steps);
    QFETCH(int, alpha);
    ShowDrivenSplash();
    splash->Timer1Timer();
    for (int i = 0; i < steps; ++i) {
        splash->Timer2Timer();
    }
    QCOMPARE(int(splash->AlphaBlendValue()), alpha);
    // The window keeps its opacity in 8 bits of its own.
    QVERIFY(qAbs(splash->windowOpacity() - alpha / 255.0) <= 1.0 / 255);
    QVERIFY(splash->isVisible());
    QVERIFY(TimerOf(splash, "Timer2")->isActive());
    FlushDeferredDeletes();
    QVERIFY(!splash.isNull());
}

void LogoTest::Step23ClosesAndFreesTheSplash()
{
    ShowDrivenSplash();
    QSignalSpy destroyed(splash.data(), &QObject::destroyed);
    QPointer<QTimer> timer1 = TimerOf(splash, "Timer1");
    QPointer<QTimer> timer2 = TimerOf(splash, "Timer2");
    splash->Timer1Timer();
    for (int i = 0; i < 23; ++i) {
        splash->Timer2Timer();
    }
    // The twenty-third step reaches 255 - 230 = 25, which is 33 or less. The splash then hides,
    // stops both timers and queues its own deletion.
    QCOMPARE(splash->AlphaBlendValue(), quint8(25));
    QVERIFY(!splash->isVisible());
    QVERIFY(!timer1->isActive());
    QVERIFY(!timer2->isActive());
    // Freed once the events already waiting are handled, timers with it.
    QCOMPARE(destroyed.count(), 0);
    FlushDeferredDeletes();
    QCOMPARE(destroyed.count(), 1);
    QVERIFY(splash.isNull());
    QVERIFY(timer1.isNull() && timer2.isNull());
    QVERIFY(kelvra::frm_Logo.isNull());
}

void LogoTest::FadeStepWrapsInEightBits()
{
    // Not reached from 255, but the step is 8-bit arithmetic: 5 - 10 is 251,
    // which is above 33, so the fade goes on.
    ShowDrivenSplash();
    splash->Timer1Timer();
    splash->SetAlphaBlendValue(5);
    splash->Timer2Timer();
    QCOMPARE(splash->AlphaBlendValue(), quint8(251));
    QVERIFY(splash->isVisible());
    // 43 - 10 is 33: closes, as 33 or less does.
    splash->SetAlphaBlendValue(43);
    splash->Timer2Timer();
    QCOMPARE(splash->AlphaBlendValue(), quint8(33));
    QVERIFY(!splash->isVisible());
}

void LogoTest::ClickLeavesTimingAlone()
{
    ShowDrivenSplash();
    QTest::mouseClick(splash->findChild<QLabel*>(QStringLiteral("Image1")), Qt::LeftButton);
    // A click on the picture and one on the window centre must neither close the splash nor start
    // the fade early.
    QTest::mouseClick(splash, Qt::LeftButton, {}, QPoint(300, 200));
    QVERIFY(splash->isVisible());
    QVERIFY(TimerOf(splash, "Timer1")->isActive());
    QVERIFY(!TimerOf(splash, "Timer2")->isActive());
}

void LogoTest::KeyColourIsSeeThroughAtEveryAlpha()
{
    ShowDrivenSplash();
    QVERIFY(splash->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(!splash->autoFillBackground());
    // The corner and edge points lie in the keyed border; the inner points lie on the picture.
    const QPoint border[] = {{0, 0}, {599, 0}, {0, 399}, {599, 399}, {8, 200}, {300, 392}};
    const QPoint picture[] = {{300, 200}, {16, 16}, {583, 383}, {180, 200}};
    splash->Timer1Timer();
    // Step 0 is checked before any fade step; steps 1 to 22 cover every alpha still shown, down to
    // 35.
    for (int step = 0; step <= 22; ++step) {
        if (step > 0) {
            splash->Timer2Timer();
        }
        // What the window paints: no background of its own (checked above),
        // then the picture, which fills it.
        auto* image1 = splash->findChild<QLabel*>(QStringLiteral("Image1"));
        QCOMPARE(image1->geometry(), splash->rect());
        QImage rendered(splash->size(), QImage::Format_ARGB32);
        rendered.fill(Qt::transparent);
        // Only the picture label is rendered, onto a transparent image, so any alpha seen comes
        // from the picture. The window mask must agree with it point by point.
        image1->render(&rendered, {}, {}, QWidget::DrawChildren);
        for (const QPoint& p : border) {
            QCOMPARE(qAlpha(rendered.pixel(p)), 0);
            QVERIFY(!splash->mask().contains(p));
        }
        for (const QPoint& p : picture) {
            QCOMPARE(qAlpha(rendered.pixel(p)), 255);
            QVERIFY(splash->mask().contains(p));
        }
    }
}

void LogoTest::RealTimersRunTheWholeTimeLine()
{
    // The splash is not made through ShowDrivenSplash, and the spies are attached before show so
    // that no timeout is missed.
    splash = new Tfrm_Logo(owner.get());
    QSignalSpy waits(TimerOf(splash, "Timer1"), &QTimer::timeout);
    QSignalSpy steps(TimerOf(splash, "Timer2"), &QTimer::timeout);
    splash->show();
    // The whole time line is one 1000 ms wait plus 23 steps of 21 ms, about 1.5 s, well inside the
    // 10 s limit.
    QTRY_VERIFY_WITH_TIMEOUT(splash.isNull(), 10000);
    QCOMPARE(waits.count(), 1);
    QCOMPARE(steps.count(), 23);
}

void LogoTest::OwnerFreesASplashStillFading()
{
    ShowDrivenSplash();
    splash->Timer1Timer();
    splash->Timer2Timer();
    // Destroying the owner deletes its child splash at once, in the middle of the fade, without
    // waiting for the splash to close itself.
    owner.reset();
    QVERIFY(splash.isNull());
}

void LogoTest::ClosingTheMainWindowQuitsWhileTheSplashFades()
{
    // The owner is the only quit-on-close window, so closing it should end the loop while the
    // splash is still shown.
    owner->setAttribute(Qt::WA_QuitOnClose, true);
    owner->show();
    splash = new Tfrm_Logo(owner.get());
    splash->show();
    // The zero-delay shot runs only once exec has started the loop; it starts the fade and then
    // closes the owner.
    QTimer::singleShot(0, owner.get(), [this] {
        splash->Timer1Timer();
        owner->close();
    });
    // Should the splash keep the program alive, this ends the loop instead.
    QTimer guard;
    guard.setSingleShot(true);
    connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    // exec returns 0 when the last quit-on-close window closes. The guard's exit code of 1 would
    // mean the splash kept the loop running.
    QCOMPARE(QApplication::exec(), 0);
    // Gone with its owner at the latest (cleanup() checks it).
}

QTEST_MAIN(LogoTest)
#include "logo_test.moc"
