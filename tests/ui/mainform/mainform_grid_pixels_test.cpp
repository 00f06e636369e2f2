// The grids' cells after a whole leg with tinted rows, pixel for pixel against
// the cells drawn the plain way: the field text written on the system's
// window colour, then the cell filled and written again on its tint.
// SPDX-License-Identifier: MIT

#include "mainformtest.h"

#include <QPainter>

#include <algorithm>

using namespace kelvra;
using namespace kelvra::mainformtest;

namespace {

// 44 visits, player 1 first: a visit of 100 or more every ninth, small ones
// between, so that neither player runs out before the leg is over.
QStringList LegVisits()
{
    QStringList visits;
    for (int i = 0; i < 44; ++i)
        visits << QString::number(i % 9 == 0 ? 100 + i / 9 * 10 : i * 7 % 11);
    return visits;
}

// One pass over a cell: filled, and its text centred, two pixels down,
// with its background box filled, clipped to the cell.
void DrawCellPlainly(QPainter& painter, const QRect& cell, const QString& text, const QFont& font,
                     const QColor& textColour, const QColor& fill)
{
    painter.fillRect(cell, fill);
    if (text.isEmpty())
        return;
    const QFontMetrics metrics(font);
    const int width = metrics.horizontalAdvance(text);
    const int x = cell.left() + cell.width() / 2 - width / 2;
    const int y = cell.top() + 2;
    painter.save();
    painter.setClipRect(cell, Qt::IntersectClip);
    painter.fillRect(QRect(x, y, width, metrics.height()), fill);
    painter.setFont(font);
    painter.setPen(textColour);
    painter.drawText(QPoint(x, y + metrics.ascent()), text);
    painter.restore();
}

// The rows the grid shows, wholly or in part.
QList<int> RowsOnScreen(const TThemeDBGrid& grid)
{
    QList<int> rows;
    for (int row = grid.TopRow(); row < grid.model()->rowCount(); ++row) {
        if (grid.visualRect(grid.model()->index(row, 0)).top() >= grid.viewport()->height())
            break;
        rows << row;
    }
    return rows;
}

// A row is tinted by its visit, the grid's first column.
bool Tinted(const TThemeDBGrid& grid, int row) { return grid.model()->index(row, 0).data().toInt() >= 100; }

// The grid's cells on screen, drawn the plain way over what the grid shows:
// an image equal to the grid's own when every cell pixel matches.
QImage PlainCellsOver(const QPixmap& shown, const TThemeDBGrid& grid)
{
    QPixmap expected = shown;
    QPainter painter(&expected);
    const QAbstractItemModel& model = *grid.model();
    const QPoint clientToViewport = grid.WidgetFromClient(grid.viewport(), {0, 0});
    for (const int row : RowsOnScreen(grid)) {
        const bool tinted = Tinted(grid, row);
        for (int column = 0; column < model.columnCount(); ++column) {
            const QRect cell =
                grid.CellDrawRect(grid.IndicatorCols() + column, grid.TitleRows() + row - grid.TopRow())
                    .translated(clientToViewport);
            const QString text = model.index(row, column).data().toString();
            const QColor textColour = grid.palette().color(QPalette::Text);
            DrawCellPlainly(painter, cell, text, grid.font(), textColour,
                            grid.palette().color(QPalette::Base));
            DrawCellPlainly(painter, cell, text, grid.font(), textColour, tinted ? PinkTint : WindowColour());
        }
    }
    painter.end();
    return expected.toImage();
}

// The first pixel where two images differ, for the failure message.
QString FirstDifference(const QImage& actual, const QImage& expected)
{
    if (actual.size() != expected.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            if (actual.pixel(x, y) != expected.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(actual.pixelColor(x, y).name(), expected.pixelColor(x, y).name());
        }
    }
    return {};
}

} // namespace

class MainFormGridPixelsTest : public WindowTest {
    Q_OBJECT

private slots:
    void CellsMatchThePlainDrawingAfterALeg_data();
    void CellsMatchThePlainDrawingAfterALeg();
};

void MainFormGridPixelsTest::CellsMatchThePlainDrawingAfterALeg_data()
{
    QTest::addColumn<int>("grid");
    QTest::newRow("player 1's grid") << 1;
    QTest::newRow("player 2's grid") << 2;
}

void MainFormGridPixelsTest::CellsMatchThePlainDrawingAfterALeg()
{
    QFETCH(int, grid);
    for (const QString& visit : LegVisits())
        TypeVisit(c, visit);
    QCOMPARE(c.DBGrid1->model()->rowCount(), 22);
    QCOMPARE(c.DBGrid2->model()->rowCount(), 22);

    TThemeDBGrid& shown = grid == 1 ? *c.DBGrid1 : *c.DBGrid2;
    const QPixmap grab = shown.viewport()->grab();
    const QImage actual = grab.toImage();
    const QImage expected = PlainCellsOver(grab, shown);
    // The grid shows tinted rows and plain ones.
    const QList<int> rows = RowsOnScreen(shown);
    QVERIFY(std::any_of(rows.begin(), rows.end(), [&](int row) { return Tinted(shown, row); }));
    QVERIFY(std::any_of(rows.begin(), rows.end(), [&](int row) { return !Tinted(shown, row); }));
    QCOMPARE(FirstDifference(actual, expected), QString());
}

KELVRA_MAINFORM_TEST_MAIN(MainFormGridPixelsTest)
#include "mainform_grid_pixels_test.moc"
