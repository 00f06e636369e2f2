// The data grid's columns: the column exit before the current column changes, and
// the model's column order kept equal to the order on screen after a move.
// SPDX-License-Identifier: MIT

#include "gridtestsupport.h"

#include "fieldnamerole.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTest>

using namespace kelvra;
using namespace kelvra::test;
using enum DBGridOption;

namespace {

// Three of these move the current cell to another column and two keep it in column 0; the data
// rows give the exit count and the column expected after each.
enum class Change { MouseOnOtherColumn, KeyRight, Code, MouseOnSameColumn, KeyDown };
enum class Mover { Drop, Code };

// What the column-exit handler saw while it ran.
struct Seen {
    // -2 tells an unfilled entry apart from the -1 an invalid index reports.
    int selectedIndex = -2;
    int currentColumn = -2;
    int currentRow = -2;
};

} // namespace

class DBGridColumnsTest : public QObject {
    Q_OBJECT

private slots:
    void ColExitSeesTheOldColumn_data();
    void ColExitSeesTheOldColumn();
    void MovedColumnMovesInModel_data();
    void MovedColumnMovesInModel();
};

void DBGridColumnsTest::ColExitSeesTheOldColumn_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("exits");
    QTest::addColumn<int>("newColumn");
    QTest::newRow("left click on a cell of another column") << Change::MouseOnOtherColumn << 1 << 2;
    QTest::newRow("arrow key to the next column") << Change::KeyRight << 1 << 1;
    QTest::newRow("current cell set in code") << Change::Code << 1 << 2;
    QTest::newRow("click in the same column: no exit") << Change::MouseOnSameColumn << 0 << 0;
    QTest::newRow("arrow key down: no exit") << Change::KeyDown << 0 << 0;
}

void DBGridColumnsTest::ColExitSeesTheOldColumn()
{
    QFETCH(Change, change);
    QFETCH(int, exits);
    QFETCH(int, newColumn);
    GridFixture f(PlainGrid);
    ProbeGrid& grid = *f.grid;
    // Starting at row 1, column 0 leaves room to move right and down.
    grid.setCurrentIndex(grid.model()->index(1, 0));
    std::vector<Seen> seen;
    // The handler records the grid's state at the moment OnColExit fires, which shows whether the
    // exit ran before the current cell moved.
    connect(&grid, &TDBGrid::OnColExit, this, [&] {
        seen.push_back({grid.SelectedIndex(), grid.currentIndex().column(), grid.currentIndex().row()});
    });

    switch (change) {
    case Change::MouseOnOtherColumn:
        // Center takes raw view columns, one above the SelectedIndex they land on: raw 3 becomes
        // column 2 and raw 1 column 0.
        f.Press(f.Center(3, 3));
        f.Release(f.Center(3, 3));
        break;
    case Change::KeyRight: QTest::keyClick(&grid, Qt::Key_Right); break;
    case Change::Code: grid.setCurrentIndex(grid.model()->index(2, 2)); break;
    case Change::MouseOnSameColumn:
        f.Press(f.Center(1, 4));
        f.Release(f.Center(1, 4));
        break;
    case Change::KeyDown: QTest::keyClick(&grid, Qt::Key_Down); break;
    }

    QCOMPARE(static_cast<int>(seen.size()), exits);
    if (exits == 1) {
        // The handler saw the old cell, column 0 of row 1, not the one being moved to.
        QCOMPARE(seen[0].selectedIndex, 0);
        QCOMPARE(seen[0].currentColumn, 0);
        QCOMPARE(seen[0].currentRow, 1);
    }
    // Afterwards the new column holds: the click at raw 3 gives 2, the right arrow from 0 gives 1,
    // and the same-column and down cases stay at 0.
    QCOMPARE(grid.SelectedIndex(), newColumn);
}

void DBGridColumnsTest::MovedColumnMovesInModel_data()
{
    QTest::addColumn<Mover>("mover");
    QTest::addColumn<int>("from"); // raw columns
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    // With fields a, b and c at raw columns 1 to 3, moving raw 1 to raw 3 leaves b, c, a.
    QTest::newRow("dropped: first to last") << Mover::Drop << 1 << 3 << QStringList{"b", "c", "a"};
    QTest::newRow("dropped: last to first") << Mover::Drop << 3 << 1 << QStringList{"c", "a", "b"};
    QTest::newRow("dropped: middle to last") << Mover::Drop << 2 << 3 << QStringList{"a", "c", "b"};
    QTest::newRow("in code: first to last") << Mover::Code << 1 << 3 << QStringList{"b", "c", "a"};
    QTest::newRow("in code: last to middle") << Mover::Code << 3 << 2 << QStringList{"a", "c", "b"};
}

void DBGridColumnsTest::MovedColumnMovesInModel()
{
    QFETCH(Mover, mover);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    GridFixture f(ResizableGrid);
    ProbeGrid& grid = *f.grid;
    // Distinct widths show whether each width travelled with its field.
    const std::map<QString, int> widths{{"a", 50}, {"b", 70}, {"c", 90}};
    for (int i = 0; i < grid.Columns().Count(); ++i)
        grid.Columns()[i]->SetWidth(widths.at(grid.Columns()[i]->FieldName()));
    grid.setCurrentIndex(grid.model()->index(1, 0)); // row 1 of field a
    // The tester checks every signal the model emits during the move; the reset spy must stay at
    // zero, so the order has to change without a model reset.
    QAbstractItemModelTester tester(grid.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(grid.model(), &QAbstractItemModel::modelReset);

    if (mover == Mover::Drop) {
        // Drop on the far side of the target, past its middle.
        const QRect target = grid.CellRect(to, 0);
        const QPoint drop(to > from ? target.right() - 4 : target.left() + 4, target.center().y());
        f.MoveTo(f.Center(from, 0));
        f.Press(f.Center(from, 0));
        // A first 10-pixel step toward the target starts the drag before the jump to the drop
        // point.
        f.MoveTo(f.Center(from, 0) + QPoint(to > from ? 10 : -10, 0));
        f.MoveTo(drop);
        f.Release(drop);
    } else {
        grid.ColumnMoved(from, to);
    }

    QCOMPARE(resets.count(), 0);
    const QHeaderView* titles = grid.horizontalHeader();
    for (int v = 0; v < order.size(); ++v) {
        const GridColumn* column = grid.Columns()[v];
        QCOMPARE(column->FieldName(), order[v]);
        // The header's visual and logical orders agree, so the model itself was reordered, not
        // just the header's sections.
        QCOMPARE(titles->logicalIndex(v), v);
        QCOMPARE(grid.model()->headerData(v, Qt::Horizontal, FieldNameRole).toString(), order[v]);
        // Every shown width is one pixel above the width set for that field.
        QCOMPARE(grid.columnWidth(v), widths.at(order[v]) + 1);
        // The source table holds 10 * (row + 1) + its column (a = 0, b = 1, c = 2).
        const int field = static_cast<int>(order[v].at(0).toLatin1() - 'a');
        // Row 2 holds 10 * 3 + field, so column c reads 32 wherever it ends up.
        QCOMPARE(grid.model()->index(2, v).data().toInt(), 30 + field);
    }
    // The current cell stays on field a, row 1.
    QCOMPARE(grid.SelectedIndex(), static_cast<int>(order.indexOf(QStringLiteral("a"))));
    // The row of the current cell survives the move as well.
    QCOMPARE(grid.currentIndex().row(), 1);
}

QTEST_MAIN(DBGridColumnsTest)
#include "dbgrid_columns_test.moc"
