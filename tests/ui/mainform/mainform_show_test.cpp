// The scoring window's first showing: it covers the work area from the
// screen's origin and shows the splash, which frees itself after fading or
// goes with the window when that closes first.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include "logo.h"

#include <QScreen>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Watches the paint events of a window: whether a splash was up at its
// first one, and, when told to, keeps every paint from reaching it (as a
// window started minimised gets none).
class PaintWatch final : public QObject {
public:
    PaintWatch(QWidget& window, bool swallow) : QObject(&window), FSwallow(swallow)
    {
        window.installEventFilter(this);
    }
    [[nodiscard]] int Paints() const { return FPaints; }
    [[nodiscard]] bool SplashAtFirstPaint() const { return FSplashAtFirstPaint; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        if (FPaints++ == 0)
            FSplashAtFirstPaint = !frm_Logo.isNull();
        return FSwallow;
    }

private:
    bool FSwallow;
    int FPaints = 0;
    bool FSplashAtFirstPaint = false;
};

} // namespace

class MainFormShowTest : public WindowTest {
    Q_OBJECT

public:
    MainFormShowTest() : WindowTest(OpenBefore::Never) {}

private slots:

    void MadeAsTheOneScoringWindow();
    void CoversTheWorkAreaFromTheOrigin();
    void ShowsTheSplash();
    void SplashComesAfterTheWindowsFirstPaint();
    void SplashComesAlsoWithoutAPaint();
    void SplashComesWithinAFewTurnsOfTheFirstPaint();
    void WithoutTheFallbackNoPaintNoSplash();
    void SplashFreesItselfAfterFading();
    void ClosingWhileTheSplashIsUpEndsCleanly();
};

void MainFormShowTest::MadeAsTheOneScoringWindow()
{
    window = MakeMainWindow();
    QCOMPARE(frm_Main, window.get());
    QCOMPARE(window->objectName(), QStringLiteral("frm_Main"));
    QCOMPARE(window->windowTitle(), QStringLiteral("Kelvra"));
    // No splash before the first showing.
    QVERIFY(kelvra::frm_Logo.isNull());
}

void MainFormShowTest::CoversTheWorkAreaFromTheOrigin()
{
    window = MakeMainWindow();
    QVERIFY(ShowActive(*window));
    const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect outer = window->frameGeometry();
    QCOMPARE(outer.topLeft(), QPoint(0, 0));
    QCOMPARE(outer.right(), workArea.right());
    QCOMPARE(outer.bottom(), workArea.bottom());
    QCOMPARE(window->windowState(), Qt::WindowNoState);
    // The layout follows the new size.
    QCOMPARE(window->findChild<QWidget*>(QStringLiteral("DBGrid1"))->width(), window->width() / 2);
}

void MainFormShowTest::ShowsTheSplash()
{
    window = MakeMainWindow();
    QVERIFY(ShowActive(*window));
    QVERIFY(!kelvra::frm_Logo.isNull());
    kelvra::Tfrm_Logo* splash = kelvra::frm_Logo;
    QVERIFY(qobject_cast<kelvra::Tfrm_Logo*>(splash));
    QVERIFY(splash->isVisible());
    QVERIFY(splash->isWindow());
    QCOMPARE(splash->parentWidget(), window.get());
    // The splash never holds the keyboard: the entry box has it.
    QCOMPARE(QApplication::focusWidget(), window->findChild<QWidget*>(QStringLiteral("EditEx1")));
}

void MainFormShowTest::SplashComesAfterTheWindowsFirstPaint()
{
    window = MakeMainWindow();
    const PaintWatch* watch = new PaintWatch(*window, false);
    QVERIFY(ShowActive(*window));
    QVERIFY(watch->Paints() > 0);
    QVERIFY(!watch->SplashAtFirstPaint());
    QVERIFY(!kelvra::frm_Logo.isNull());
}

void MainFormShowTest::SplashComesAlsoWithoutAPaint()
{
    window = MakeMainWindow();
    const PaintWatch* watch = new PaintWatch(*window, true);
    window->show();
    QTRY_VERIFY_WITH_TIMEOUT(!kelvra::frm_Logo.isNull(), 10000);
    QVERIFY(kelvra::frm_Logo->isVisible());
    QCOMPARE(kelvra::frm_Logo->parentWidget(), window.get());
    // Every paint went to the watch, none to the window.
    QVERIFY(watch->Paints() > 0);
}

void MainFormShowTest::SplashComesWithinAFewTurnsOfTheFirstPaint()
{
    // Without the fallback only the window's paint can bring the splash.
    window = std::make_unique<Tfrm_Main>(nullptr, Tfrm_Main::LogoWithoutPaint::Never);
    const PaintWatch* watch = new PaintWatch(*window, false);
    window->show();
    QVERIFY(QTest::qWaitFor([&] { return watch->Paints() > 0; }, 10000));
    int turns = 0;
    for (; turns < 3 && kelvra::frm_Logo.isNull(); ++turns)
        QCoreApplication::processEvents();
    QVERIFY2(!kelvra::frm_Logo.isNull(), "no splash three turns after the window's first paint");
    QVERIFY(!watch->SplashAtFirstPaint());
    QCOMPARE(kelvra::frm_Logo->parentWidget(), window.get());
}

void MainFormShowTest::WithoutTheFallbackNoPaintNoSplash()
{
    window = std::make_unique<Tfrm_Main>(nullptr, Tfrm_Main::LogoWithoutPaint::Never);
    const PaintWatch* watch = new PaintWatch(*window, true);
    window->show();
    // Longer than the fallback's second.
    QTest::qWait(1500);
    QVERIFY(watch->Paints() > 0);
    QVERIFY(kelvra::frm_Logo.isNull());
}

void MainFormShowTest::SplashFreesItselfAfterFading()
{
    window = MakeMainWindow();
    QVERIFY(ShowActive(*window));
    QVERIFY(!kelvra::frm_Logo.isNull());
    QTRY_VERIFY_WITH_TIMEOUT(kelvra::frm_Logo.isNull(), 10000);
    QVERIFY(window->isVisible());
    QVERIFY(window->findChildren<kelvra::Tfrm_Logo*>().isEmpty());
}

void MainFormShowTest::ClosingWhileTheSplashIsUpEndsCleanly()
{
    window = MakeMainWindow();
    QVERIFY(ShowActive(*window));
    QVERIFY(!kelvra::frm_Logo.isNull());
    const QPointer<kelvra::Tfrm_Logo> splash = kelvra::frm_Logo;
    QVERIFY(window->close());
    QVERIFY(!window->isVisible());
    // Events go on for a while, as they do until the program's loop ends.
    QTest::qWait(50);
    window.reset();
    QVERIFY(splash.isNull());
}

KELVRA_MAINFORM_TEST_MAIN(MainFormShowTest)
#include "mainform_show_test.moc"
