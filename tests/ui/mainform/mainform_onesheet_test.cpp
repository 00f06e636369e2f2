// The two grids as one score sheet: whichever of them the user scrolls, and
// however, the other shows the same rounds, while the sheet's current row,
// the averages and undo stay on the last round.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// Enough rounds that neither grid shows them all at once.
constexpr int Rounds = 30;

enum class Scroll {
    WheelUp,
    ScrollBarValue,
    SliderDrag,
    ScrollBarTroughClick,
    ScrollBarArrowClick,
    KeyHome,
    KeyPageUp
};

// One wheel notch is 120 eighths of a degree.
void TurnWheel(QWidget& target, int notches)
{
    const QPoint at = target.rect().center();
    QWheelEvent wheel(at, target.mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&target, &wheel);
}

// Where the scroll bar's slider is now.
QRect SliderRect(const QScrollBar& bar)
{
    QStyleOptionSlider option;
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.sliderPosition = bar.sliderPosition();
    option.sliderValue = bar.value();
    option.singleStep = bar.singleStep();
    option.pageStep = bar.pageStep();
    option.subControls = QStyle::SC_All;
    return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, &bar);
}

void ScrollUp(TThemeDBGrid& grid, Scroll how)
{
    QScrollBar& bar = *grid.verticalScrollBar();
    switch (how) {
    case Scroll::WheelUp: TurnWheel(*grid.viewport(), 3); break;
    case Scroll::ScrollBarValue: bar.setValue(2); break;
    case Scroll::SliderDrag: {
        // The slider held with the mouse and pulled up in steps.
        const QPoint from = SliderRect(bar).center();
        QTest::mousePress(&bar, Qt::LeftButton, Qt::NoModifier, from);
        for (int up = 10; up <= 60; up += 10)
            QTest::mouseMove(&bar, from - QPoint(0, up));
        QTest::mouseRelease(&bar, Qt::LeftButton, Qt::NoModifier, from - QPoint(0, 60));
        break;
    }
    case Scroll::ScrollBarTroughClick:
        // The trough just below the up arrow, above the slider at the bottom.
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() / 2, bar.width() + 4));
        break;
    case Scroll::ScrollBarArrowClick:
        QTest::mouseClick(&bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar.width() / 2, bar.width() / 2));
        break;
    case Scroll::KeyHome: QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier); break;
    case Scroll::KeyPageUp: QTest::keyClick(&grid, Qt::Key_PageUp); break;
    }
}

} // namespace

class MainFormOneSheetTest : public WindowTest {
    Q_OBJECT

private slots:
    void init();
    void ScrollingEitherGridScrollsBoth_data();
    void ScrollingEitherGridScrollsBoth();
    void ThreeWheelNotchesKeepRoundsSideBySide();
    void NewVisitShowsTheLastRoundInBoth_data();
    void NewVisitShowsTheLastRoundInBoth();
    void KeysTypedByTheUserScrollNeitherGrid();

private:
    [[nodiscard]] TThemeDBGrid* Grid(const QString& name) const
    {
        return name == QLatin1String("DBGrid1") ? c.DBGrid1 : c.DBGrid2;
    }
    [[nodiscard]] int LastRowsTop() const { return c.DBGrid1->verticalScrollBar()->maximum(); }
};

void MainFormOneSheetTest::init()
{
    WindowTest::init();
    if (QTest::currentTestFailed())
        return;
    // Rounds of 11 and 7: neither player gets near zero in 30 rounds.
    for (int round = 0; round < Rounds; ++round) {
        TypeVisit(c, QStringLiteral("11"));
        TypeVisit(c, QStringLiteral("7"));
    }
    QCOMPARE(window->Match().Table().RecordCount(), Rounds);
    // Both grids open at the last round.
    QVERIFY(LastRowsTop() > 10);
    QCOMPARE(c.DBGrid1->verticalScrollBar()->value(), LastRowsTop());
    QCOMPARE(c.DBGrid2->verticalScrollBar()->value(), LastRowsTop());
}

void MainFormOneSheetTest::ScrollingEitherGridScrollsBoth_data()
{
    QTest::addColumn<QString>("scrolled");
    QTest::addColumn<QString>("other");
    QTest::addColumn<Scroll>("how");
    const auto both = [](const char* what, Scroll how) {
        QTest::addRow("%s over DBGrid1", what) << "DBGrid1"
                                               << "DBGrid2" << how;
        QTest::addRow("%s over DBGrid2", what) << "DBGrid2"
                                               << "DBGrid1" << how;
    };
    both("wheel", Scroll::WheelUp);
    both("scroll bar moved", Scroll::ScrollBarValue);
    both("scroll bar's slider dragged", Scroll::SliderDrag);
    both("click in the scroll bar's trough", Scroll::ScrollBarTroughClick);
    both("click on the scroll bar's arrow", Scroll::ScrollBarArrowClick);
    both("Ctrl+Home sent to the grid", Scroll::KeyHome);
    both("Page Up sent to the grid", Scroll::KeyPageUp);
}

void MainFormOneSheetTest::ScrollingEitherGridScrollsBoth()
{
    QFETCH(QString, scrolled);
    QFETCH(QString, other);
    QFETCH(Scroll, how);
    TThemeDBGrid& grid = *Grid(scrolled);
    TThemeDBGrid& follower = *Grid(other);
    const ScoreTable& table = window->Match().Table();
    const QString average1 = c.DBText1->text();
    const QString average2 = c.DBText2->text();

    ScrollUp(grid, how);
    QCoreApplication::processEvents();
    QVERIFY2(grid.TopRow() < Rounds - 1 && grid.verticalScrollBar()->value() < LastRowsTop(),
             "the grid did not scroll");
    QCOMPARE(follower.TopRow(), grid.TopRow());
    QCOMPARE(follower.verticalScrollBar()->value(), grid.verticalScrollBar()->value());

    // The sheet itself has not moved: its current row is the last round, the
    // averages are that round's and undo takes back the last visit.
    QCOMPARE(table.CurrentRow().value_or(-1), Rounds - 1);
    QCOMPARE(c.DBText1->text(), average1);
    QCOMPARE(c.DBText2->text(), average2);
    QCOMPARE(c.Label2->text(), QString::number(501 - 7 * Rounds));
    QTest::keyClick(c.EditEx1, Qt::Key_F8);
    QCOMPARE(table.RecordCount(), Rounds);
    QVERIFY(!table.Value(Rounds - 1, ScoreField::e2).has_value());
    QCOMPARE(table.Value(Rounds - 1, ScoreField::e1).value_or(-1), 11);
    QCOMPARE(c.Label2->text(), QString::number(501 - 7 * (Rounds - 1)));
    // Undo shows the last round again, in both grids.
    QCOMPARE(c.DBGrid1->verticalScrollBar()->value(), LastRowsTop());
    QCOMPARE(c.DBGrid2->verticalScrollBar()->value(), LastRowsTop());
}

void MainFormOneSheetTest::ThreeWheelNotchesKeepRoundsSideBySide()
{
    TurnWheel(*c.DBGrid1->viewport(), 3);
    QCoreApplication::processEvents();
    const int top = c.DBGrid1->TopRow();
    QVERIFY(top < Rounds - 1);
    QCOMPARE(c.DBGrid2->TopRow(), top);
    // The first row on screen shows one round for both players.
    QCOMPARE(CellText(*c.DBGrid1, top, 1), QString::number(501 - 11 * (top + 1)));
    QCOMPARE(CellText(*c.DBGrid2, top, 1), QString::number(501 - 7 * (top + 1)));
    const QPoint firstRow(c.DBGrid1->viewport()->width() / 2, 2);
    QCOMPARE(c.DBGrid1->rowAt(firstRow.y()), c.DBGrid2->rowAt(firstRow.y()));
}

void MainFormOneSheetTest::NewVisitShowsTheLastRoundInBoth_data()
{
    QTest::addColumn<QString>("scrolled");
    QTest::addColumn<QString>("visit");
    QTest::addColumn<int>("rounds");
    QTest::newRow("player 1 opens a new round after DBGrid1 scrolled") << "DBGrid1"
                                                                       << "60" << Rounds + 1;
    QTest::newRow("player 1 opens a new round after DBGrid2 scrolled") << "DBGrid2"
                                                                       << "60" << Rounds + 1;
}

void MainFormOneSheetTest::NewVisitShowsTheLastRoundInBoth()
{
    QFETCH(QString, scrolled);
    QFETCH(QString, visit);
    QFETCH(int, rounds);
    Grid(scrolled)->verticalScrollBar()->setValue(0);
    QCOMPARE(c.DBGrid1->TopRow(), 0);
    QCOMPARE(c.DBGrid2->TopRow(), 0);

    TypeVisit(c, visit);
    QCOMPARE(window->Match().Table().RecordCount(), rounds);
    QTRY_COMPARE(c.DBGrid1->verticalScrollBar()->value(), c.DBGrid1->verticalScrollBar()->maximum());
    QCOMPARE(c.DBGrid2->verticalScrollBar()->value(), c.DBGrid2->verticalScrollBar()->maximum());
    QCOMPARE(c.DBGrid1->TopRow(), c.DBGrid2->TopRow());
    QVERIFY(c.DBGrid1->TopRow() > 0);
    // The other player's half of the new round shows beside it.
    TypeVisit(c, QStringLiteral("45"));
    QCOMPARE(c.DBGrid1->TopRow(), c.DBGrid2->TopRow());
    QCOMPARE(c.DBGrid1->verticalScrollBar()->value(), c.DBGrid1->verticalScrollBar()->maximum());
}

void MainFormOneSheetTest::KeysTypedByTheUserScrollNeitherGrid()
{
    // A click into a grid hands the focus back to the entry box, so the keys a
    // user types go there and leave both grids at the last round.
    QTest::mouseClick(c.DBGrid1->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTRY_VERIFY(c.EditEx1->hasFocus());
    for (const Qt::Key key : {Qt::Key_PageUp, Qt::Key_Up, Qt::Key_Home})
        QTest::keyClick(QApplication::focusWidget(), key);
    QCOMPARE(c.DBGrid1->verticalScrollBar()->value(), LastRowsTop());
    QCOMPARE(c.DBGrid2->verticalScrollBar()->value(), LastRowsTop());
    QCOMPARE(window->Match().Table().CurrentRow().value_or(-1), Rounds - 1);
}

KELVRA_MAINFORM_TEST_MAIN(MainFormOneSheetTest)
#include "mainform_onesheet_test.moc"
