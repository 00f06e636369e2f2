// The one place that maps Qt's widgets and coordinates onto the grid's raw cell
// numbering. Client coordinates are the grid's area inside its frame: the corner
// button, the title row (horizontal header), the indicator column (vertical header)
// and the data cells (viewport) lie there exactly as the cells of one grid would.
// Raw columns right of the indicator are the columns' positions on screen (Qt's
// visual indices), raw data rows count from the first row on screen.
// SPDX-License-Identifier: MIT

#include "dbgrid.h"

#include "columnsmodel.h"
#include "gridheader.h"

#include <QAbstractButton>
#include <QStyle>

namespace kelvra {

int TDBGrid::IndicatorCols() const { return FOptions.testFlag(DBGridOption::dgIndicator) ? 1 : 0; }

int TDBGrid::TitleRows() const { return FOptions.testFlag(DBGridOption::dgTitles) ? 1 : 0; }

// The grid lays out its columns whenever its options change, so its own offset
// always equals IndicatorCols.
int TDBGrid::IndicatorOffset() const { return IndicatorCols(); }

int TDBGrid::TopRow() const
{
    const int row = rowAt(0);
    return row < 0 ? 0 : row;
}

QPoint TDBGrid::ClientFromWidget(const QWidget* widget, QPoint point) const
{
    const QPoint inGrid = widget == this ? point : widget->mapTo(this, point);
    return inGrid - contentsRect().topLeft();
}

QPoint TDBGrid::WidgetFromClient(const QWidget* widget, QPoint point) const
{
    const QPoint inGrid = point + contentsRect().topLeft();
    return widget == this ? inGrid : widget->mapFrom(this, inGrid);
}

QRect TDBGrid::CornerGeometry() const
{
    if (FTitles->isHidden() || FIndicators->isHidden())
        return {};
    return {FIndicators->x(), FTitles->y(), FIndicators->width(), FTitles->height()};
}

TGridCoord TDBGrid::MouseCoord(int X, int Y) const
{
    const QPoint point = QPoint(X, Y) + contentsRect().topLeft();
    const int io = IndicatorCols();
    const int tr = TitleRows();
    if (viewport()->geometry().contains(point)) {
        const QPoint local = point - viewport()->pos();
        const int column = columnAt(local.x());
        const int row = rowAt(local.y());
        if (column < 0 || row < 0)
            return {};
        return {io + FTitles->visualIndex(column), tr + row - TopRow()};
    }
    if (!FTitles->isHidden() && FTitles->geometry().contains(point)) {
        const int column = FTitles->logicalIndexAt(point.x() - FTitles->x());
        if (column < 0)
            return {};
        return {io + FTitles->visualIndex(column), 0};
    }
    if (!FIndicators->isHidden() && FIndicators->geometry().contains(point)) {
        const int row = FIndicators->logicalIndexAt(point.y() - FIndicators->y());
        if (row < 0)
            return {};
        return {0, tr + row - TopRow()};
    }
    if (CornerGeometry().contains(point))
        return {0, 0};
    return {};
}

QWidget* TDBGrid::CellLocation(int ACol, int ARow, QRect* local) const
{
    const int io = IndicatorCols();
    const int tr = TitleRows();
    if (ACol < 0 || ARow < 0)
        return nullptr;
    const bool indicator = ACol < io;
    const bool title = ARow < tr;
    if (indicator && title) {
        if (FCorner == nullptr || CornerGeometry().isEmpty())
            return nullptr;
        *local = FCorner->rect();
        return FCorner;
    }
    const int position = ACol - io;
    if (!indicator && position >= FColumns.Count())
        return nullptr;
    const int column = indicator ? -1 : FTitles->logicalIndex(position);
    if (title) {
        *local = QRect(FTitles->sectionViewportPosition(column), 0, FTitles->sectionSize(column),
                       FTitles->viewport()->height());
        return FTitles->viewport();
    }
    const int row = ARow - tr + TopRow();
    if (row >= FModel->rowCount())
        return nullptr;
    if (indicator) {
        *local = QRect(0, FIndicators->sectionViewportPosition(row), FIndicators->viewport()->width(),
                       FIndicators->sectionSize(row));
        return FIndicators->viewport();
    }
    *local =
        QRect(columnViewportPosition(column), rowViewportPosition(row), columnWidth(column), rowHeight(row));
    return viewport();
}

QWidget* TDBGrid::CellWidget(int ACol, int ARow) const
{
    QRect local;
    return CellLocation(ACol, ARow, &local);
}

QRect TDBGrid::CellRect(int ACol, int ARow) const
{
    QRect local;
    const QWidget* widget = CellLocation(ACol, ARow, &local);
    if (widget == nullptr)
        return {};
    return {ClientFromWidget(widget, local.topLeft()), local.size()};
}

QRect TDBGrid::CellDrawRect(int ACol, int ARow) const
{
    const QRect cell = CellRect(ACol, ARow);
    if (cell.isEmpty())
        return cell;
    // The grid line takes the cell's last pixel column (its first one, mirrored) and
    // its last pixel row.
    return isRightToLeft() ? cell.adjusted(ColLineWidth(), 0, 0, -RowLineWidth())
                           : cell.adjusted(0, 0, -ColLineWidth(), -RowLineWidth());
}

// Qt's header starts a resize where its own handle test says so; this is that test.
bool TDBGrid::OnSizingBorder(QPoint client) const
{
    if (!FOptions.testFlag(DBGridOption::dgColumnResize) || FTitles->isHidden())
        return false;
    const QPoint point = client + contentsRect().topLeft();
    if (!FTitles->geometry().contains(point))
        return false;
    const int x = point.x() - FTitles->x();
    const int visual = FTitles->visualIndexAt(x);
    if (visual < 0)
        return false;
    const int logical = FTitles->logicalIndex(visual);
    const int start = FTitles->sectionViewportPosition(logical);
    const int grip = FTitles->style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, FTitles);
    bool atStart = x < start + grip;
    bool atEnd = x > start + FTitles->sectionSize(logical) - grip;
    if (isRightToLeft())
        std::swap(atStart, atEnd);
    return atEnd || (atStart && visual > 0);
}

bool TDBGrid::Sizing(int X, int Y) const
{
    return FPlatformResizing || FPlatformDragging || OnSizingBorder({X, Y});
}

void TDBGrid::InvalidateCell(int ACol, int ARow)
{
    QRect local;
    if (QWidget* widget = CellLocation(ACol, ARow, &local))
        widget->update(local);
}

void TDBGrid::Invalidate()
{
    update();
    viewport()->update();
    FTitles->viewport()->update();
    FIndicators->viewport()->update();
    if (FCorner != nullptr)
        FCorner->update();
}

} // namespace kelvra
