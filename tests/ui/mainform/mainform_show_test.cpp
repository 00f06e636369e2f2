// The scoring window's first showing: it covers the work area from the
// screen's origin and shows the splash, which frees itself after fading or
// goes with the window when that closes first.

#include "mainformtest.h"

#include "logo.h"

#include <QScreen>

using namespace kelvra;
using namespace kelvra::mainformtest;

class MainFormShowTest : public WindowTest {
    Q_OBJECT

public:
    MainFormShowTest() : WindowTest(OpenBefore::Never) {}

private slots:

    void MadeAsTheOneScoringWindow();
    void CoversTheWorkAreaFromTheOrigin();
    void ShowsTheSplash();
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
