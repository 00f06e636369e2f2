// The scoring window in any desktop locale, right-to-left ones included:
// Qt's own texts are Hungarian, player 1's side stays on the left and the
// dart beside the entry box points at the player on turn. CTest runs it once
// per locale, set in its environment as a desktop session sets it.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QInputMethod>
#include <QLocale>
#include <QMenu>

#include <memory>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Where a widget lies in the window's client area.
QRect InWindow(const QWidget& widget, const QWidget& window)
{
    return {widget.mapTo(&window, QPoint(0, 0)), widget.size()};
}

// The context-menu texts of an entry box, without separators and shortcuts.
QStringList ContextMenuTexts(QLineEdit& edit)
{
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);
    }
    return texts;
}

} // namespace

class MainFormLocaleTest : public WindowTest {
    Q_OBJECT

private slots:
    void RunsInTheLocaleOfItsEnvironment();
    void LaidOutLeftToRight();
    void QtsTextsAreHungarian();
    void DartPointsAtThePlayerOnTurnAfterEachVisit();
};

void MainFormLocaleTest::RunsInTheLocaleOfItsEnvironment()
{
    // Qt reads the locale from the environment itself, with or without the
    // C library's data for it.
    const QString asked = QString::fromLocal8Bit(qgetenv("LC_ALL")).section(u'.', 0, 0);
    QVERIFY(!asked.isEmpty());
    QCOMPARE(QLocale::system().name(), asked);
}

void MainFormLocaleTest::LaidOutLeftToRight()
{
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(window->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(c.EditEx1->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QGuiApplication::inputMethod()->inputDirection(), Qt::LeftToRight);
    const auto* panel2 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel2")));
    QVERIFY(panel2 != nullptr);
    // Player 1's side at the score panel's left edge, player 2's at its right.
    const QRect panel1 = InWindow(*c.Panel1, *window);
    QCOMPARE(InWindow(*panel2, *window).left(), panel1.left() + 1);
    QCOMPARE(InWindow(*c.Panel3, *window).right(), panel1.right() - 1);
    QVERIFY(InWindow(*c.ComboBox1, *window).left() < InWindow(*c.ComboBox2, *window).left());
    QVERIFY(InWindow(*c.DBGrid1, *window).left() < InWindow(*c.DBGrid2, *window).left());
    QCOMPARE(InWindow(*c.DBGrid1, *window).left(), 0);
}

void MainFormLocaleTest::QtsTextsAreHungarian()
{
    const QStringList texts = ContextMenuTexts(*c.EditEx1);
    QVERIFY(!texts.isEmpty());
    QCOMPARE(texts.first(), QStringLiteral("&Visszavonás"));
    QVERIFY2(texts.contains(QStringLiteral("&Kivágás")), qPrintable(texts.join(u'|')));
    const std::unique_ptr<QMenu> menu(c.EditEx1->createStandardContextMenu());
    QCOMPARE(menu->layoutDirection(), Qt::LeftToRight);
}

void MainFormLocaleTest::DartPointsAtThePlayerOnTurnAfterEachVisit()
{
    // Image1 points left and Image2 right; the one shown sits on the side of
    // the entry box that it points to, which is the side of the player on turn.
    const auto* panel2 = qobject_cast<QWidget*>(FindInWindow(*window, QStringLiteral("Panel2")));
    QVERIFY(panel2 != nullptr);
    const QRect box = InWindow(*c.EditEx1, *window);
    const auto check = [&](bool player1OnTurn) {
        QLabel* shown = player1OnTurn ? c.Image1 : c.Image2;
        QLabel* hidden = player1OnTurn ? c.Image2 : c.Image1;
        QVERIFY(shown->isVisible());
        QVERIFY(!hidden->isVisible());
        const QRect dart = InWindow(*shown, *window);
        const QRect side = InWindow(player1OnTurn ? *panel2 : *c.Panel3, *window);
        if (shown == c.Image1) {
            QVERIFY(dart.right() < box.left());
            QVERIFY(side.center().x() < box.center().x());
        } else {
            QVERIFY(dart.left() > box.right());
            QVERIFY(side.center().x() > box.center().x());
        }
    };
    check(true);
    const QStringList visits = {QStringLiteral("60"), QStringLiteral("45"), QStringLiteral("100"),
                                QStringLiteral("26")};
    bool player1OnTurn = true;
    for (const QString& visit : visits) {
        TypeVisit(c, visit);
        player1OnTurn = !player1OnTurn;
        check(player1OnTurn);
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("after the visit %1").arg(visit)));
    }
}

KELVRA_MAINFORM_TEST_MAIN(MainFormLocaleTest)
#include "mainform_locale_test.moc"
