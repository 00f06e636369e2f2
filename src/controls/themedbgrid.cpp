// The themed data grid: header looks drawn by the style, title hover and press tracking.
// SPDX-License-Identifier: MIT
#include "themedbgrid.h"

#include "headerlooks.h"
#include "themeservices.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kelvra {

TCustomThemeDBGrid::TCustomThemeDBGrid(QWidget* parent) : TDBGrid(parent) {}

// Each half is rounded down on its own: a height of 21 and H of 13 give 10 - 6 = 4.
int TCustomThemeDBGrid::TitleTextTop(const QRect& R, int H) { return R.height() / 2 - H / 2; }

bool TCustomThemeDBGrid::ThemesEnabled() const { return kelvra::ThemesEnabled(*this); }

bool TCustomThemeDBGrid::IsTitleCell(TGridCoord cell) const
{
    // Only cells right of the indicator and inside the title rows count; the (-1, -1) cell and
    // other negative coordinates never do.
    return cell.X >= IndicatorOffset() && cell.Y >= 0 && cell.Y < TitleRows();
}

int TCustomThemeDBGrid::TitleColumnNumber(TGridCoord cell) const
{
    // Where no column object answers for the cell, its raw X is the number.
    const GridColumn* column = Columns().Items(cell.X - IndicatorOffset());
    return column == nullptr ? cell.X : column->Index() + IndicatorCols();
}

// Painting -----------------------------------------------------------------------

void TCustomThemeDBGrid::Paint()
{
    // Under themes the fixed cells' lines are switched off before every paint, because the header
    // elements cover those line pixels themselves. The options are read again between the two
    // changes so the second starts from what the first call left.
    if (ThemesEnabled()) {
        GridOptionFlags options = GridOptions();
        options.setFlag(GridOption::goFixedVertLine, false);
        SetGridOptions(options);
        options = GridOptions();
        options.setFlag(GridOption::goFixedHorzLine, false);
        SetGridOptions(options);
    }
    TDBGrid::Paint();
}

void TCustomThemeDBGrid::DrawHeaderElement(HeaderLook look, const QRect& E, int ACol, int ARow)
{
    // Asking for the painter first draws what the canvas holds back, so the element lands over
    // earlier canvas drawing; outside painting there is none and nothing is drawn.
    QPainter* painter = Canvas().Painter();
    if (painter == nullptr)
        return;
    QStyleOptionHeader option;
    option.rect = E;
    option.palette = palette();
    option.direction = layoutDirection();
    option.fontMetrics = fontMetrics();
    // Title-row cells are horizontal sections numbered by column; indicator cells below them are
    // vertical sections numbered by row.
    option.orientation = ARow < TitleRows() ? Qt::Horizontal : Qt::Vertical;
    option.position = QStyleOptionHeader::Middle;
    option.section = ARow < TitleRows() ? ACol : ARow;
    option.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    switch (look) {
    case HeaderLook::thHeaderRoot: break;
    case HeaderLook::thHeaderItemNormal: option.state |= QStyle::State_Raised; break;
    case HeaderLook::thHeaderItemHot: option.state |= QStyle::State_Raised | QStyle::State_MouseOver; break;
    case HeaderLook::thHeaderItemPressed: option.state |= QStyle::State_Sunken; break;
    }
    // Styles may leave a clip behind them; the caption must not be cut by it.
    painter->save();
    // The root look draws the style's empty header area, with no section frame; the other looks
    // draw a section.
    style()->drawControl(look == HeaderLook::thHeaderRoot ? QStyle::CE_HeaderEmptyArea : QStyle::CE_Header,
                         &option, painter, StyleWidgetFor(ACol, ARow));
    painter->restore();
    // Some styles (Fusion among them) draw a hot or pressed section like a normal
    // one; the tracking must still show, so those looks get our own tint or shade.
    if (look == HeaderLook::thHeaderItemHot || look == HeaderLook::thHeaderItemPressed) {
        const HeaderStateLooks drawn = StyleHeaderStateLooks(*style());
        if (look == HeaderLook::thHeaderItemHot && !drawn.Hot)
            DrawOwnHotLook(*painter, E, palette());
        else if (look == HeaderLook::thHeaderItemPressed && !drawn.Pressed)
            DrawOwnPressedLook(*painter, E, palette());
    }
}

void TCustomThemeDBGrid::DrawCell(int ACol, int ARow, const QRect& ARect, GridDrawState AState)
{
    QRect E = ARect;
    QRect T = ARect;
    GridCanvas& canvas = Canvas();
    // An unpressed element also covers the cell's own grid-line pixels: the one
    // below it and the one on its far side, which is the left one right to left.
    const auto growOverLines = [&E, rightToLeft = isRightToLeft()] {
        // Left to right, adjust(0, 0, 1, 1) turns a 50x20 cell into 51x21, taking in the right and
        // bottom line pixels; right to left the left edge moves out by one instead.
        E.adjust(rightToLeft ? -1 : 0, 0, rightToLeft ? 0 : 1, 1);
    };
    // Only data-column titles, with titles shown; the indicator's title cell falls to the next
    // branch.
    if (ThemesEnabled() && ARow == 0 && ACol - IndicatorCols() >= 0 &&
        Options().testFlag(DBGridOption::dgTitles)) {
        HeaderLook look = HeaderLook::thHeaderItemNormal;
        // A cell not pressed is normal or hot and grows over its lines; a pressed cell with title
        // clicks on gets the pressed look and stays ungrown; pressed with title clicks off, it
        // shows hot only if it is the hot column.
        if (!(FTitlePressed && ACol == FPressedColumn)) {
            if (FHotColumn != -1 && ACol == FHotColumn && !Designing())
                look = HeaderLook::thHeaderItemHot;
            growOverLines();
        } else if (FTitleClickOn) {
            look = HeaderLook::thHeaderItemPressed;
            // The caption shifts one pixel right, and T grows two pixels in height, so for a
            // 20-pixel cell and a 13-pixel caption TitleTextTop goes from 10 - 6 = 4 to 11 - 6 =
            // 5.
            T.adjust(1, -1, -1, 1);
        } else if (ACol == FHotColumn) {
            look = HeaderLook::thHeaderItemHot;
        }
        DrawHeaderElement(look, E, ACol, ARow);
        // No background fill, so the element shows through behind the caption.
        canvas.SetBrushStyle(BrushFill::bsClear);
        canvas.SetFont(TitleFont());
        canvas.SetFontColor(palette().color(QPalette::WindowText));
        const QString caption = TitleCaptionOf(Columns().Items(ACol - IndicatorCols()));
        canvas.TextOut(T.left() + 2, TitleTextTop(T, canvas.TextHeight(caption)), caption);
    } else if (ACol == 0 && Options().testFlag(DBGridOption::dgIndicator) && ThemesEnabled()) {
        const HeaderLook look =
            ARow < TitleRows() ? HeaderLook::thHeaderItemNormal : HeaderLook::thHeaderRoot;
        growOverLines();
        DrawHeaderElement(look, E, ACol, ARow);
        const int active = ActiveRecord();
        // Data rows follow the title rows, so the active record's arrow sits on indicator row
        // TitleRows() + active.
        if (DataLinkActive() && active >= 0 && ARow - TitleRows() == active) {
            const ScrollDirection direction =
                canvas.RightToLeft() ? ScrollDirection::sdLeft : ScrollDirection::sdRight;
            // From the cell's left edge in both directions, where the arrow has always been.
            canvas.SetPenColor(Qt::white);
            // The white arrow one pixel right, then the black one over it, leaves a white rim on
            // the far side; size 5 makes each triangle 5 wide and 10 tall.
            DrawArrow(canvas, direction, {ARect.left() + 4, E.top() + 3}, 5);
            canvas.SetPenColor(Qt::black);
            DrawArrow(canvas, direction, {ARect.left() + 3, E.top() + 3}, 5);
        }
    } else {
        // The base grid always writes the field text first; the flag stays off after.
        SetDefaultDrawing(true);
        TDBGrid::DrawCell(ACol, ARow, ARect, AState);
        SetDefaultDrawing(false);
    }
}

// Mouse tracking -----------------------------------------------------------------

void TCustomThemeDBGrid::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // In design mode the tracking state is left untouched, and a press on a sizing border keeps
    // the pressed state as it was; the base handler runs in every case.
    if (!Designing()) {
        FSizing = Sizing(X, Y);
        if (!FSizing) {
            FPressedColumn = -1;
            FTitlePressed = false;
            if (FTitleClickOn)
                FHotColumn = -1;
            const TGridCoord Cell = MouseCoord(X, Y);
            // Only a left press right of the indicator starts the pressed look, and only inside
            // the title rows; the previous cell is repainted so its old look goes.
            if (Button == Qt::LeftButton && Cell.X >= IndicatorOffset() && Cell.Y >= 0 && FTitleClickOn) {
                FTitlePressed = Cell.Y < TitleRows();
                if (FTitlePressed)
                    FPressedColumn = TitleColumnNumber(Cell);
                if (IsValidCell(FLastCell))
                    InvalidateCell(FLastCell.X, FLastCell.Y);
                FLastCell = Cell;
            }
        }
    }
    TDBGrid::MouseDown(Button, Shift, X, Y);
}

void TCustomThemeDBGrid::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    // Hot tracking is frozen while a column is sized or dragged.
    if (!Designing() && !FSizing && !FColumnDragging) {
        FHotColumn = -1;
        const TGridCoord Cell = MouseCoord(X, Y);
        if (IsTitleCell(Cell)) {
            // The hot column is cleared first, so a move off the titles leaves none hot; both the
            // new and the previous cell are repainted.
            InvalidateCell(Cell.X, Cell.Y);
            FHotColumn = TitleColumnNumber(Cell);
        }
        if (IsValidCell(FLastCell))
            InvalidateCell(FLastCell.X, FLastCell.Y);
        FLastCell = Cell;
    }
    TDBGrid::MouseMove(Shift, X, Y);
}

void TCustomThemeDBGrid::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The base handler sees the state as the press left it. FTitlePressed stays set here, but with
    // FPressedColumn at -1 no column matches it in DrawCell, so every title draws unpressed.
    TDBGrid::MouseUp(Button, Shift, X, Y);
    FSizing = false;
    FColumnDragging = false;
    FPressedColumn = -1;
    Invalidate();
}

bool TCustomThemeDBGrid::BeginColumnDrag(int& Origin, int& Destination, const QPoint& MousePt)
{
    const bool result = TDBGrid::BeginColumnDrag(Origin, Destination, MousePt);
    // Mirrors whether the base grid began a drag; this stops hot tracking in MouseMove.
    FColumnDragging = result;
    return result;
}

void TCustomThemeDBGrid::ColumnMoved(int FromIndex, int ToIndex)
{
    TDBGrid::ColumnMoved(FromIndex, ToIndex);
    FColumnDragging = false;
    Invalidate();
}

void TCustomThemeDBGrid::ColExit()
{
    TDBGrid::ColExit();
    // Leaving a column drops the hot look and repaints the last cell under the mouse.
    FHotColumn = -1;
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
}

void TCustomThemeDBGrid::TitleClick(GridColumn* Column)
{
    TDBGrid::TitleClick(Column);
    // With title clicks off, the pressed state is kept as it stands.
    if (!FTitleClickOn)
        return;
    FTitlePressed = false;
    FPressedColumn = -1;
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
}

void TCustomThemeDBGrid::MouseEntered()
{
    // The cursor is mapped into the grid's client coordinates, and only a cell in the title row is
    // repainted.
    const QPoint point = ClientFromWidget(this, mapFromGlobal(QCursor::pos()));
    const TGridCoord Cell = MouseCoord(point.x(), point.y());
    if (Options().testFlag(DBGridOption::dgTitles) && Cell.Y == 0)
        InvalidateCell(Cell.X, Cell.Y);
}

void TCustomThemeDBGrid::MouseLeft()
{
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
    // (-1, -1) fails IsValidCell, so later handlers repaint no stale cell.
    FLastCell = {-1, -1};
    FHotColumn = -1;
    FPressedColumn = -1;
}

TThemeDBGrid::TThemeDBGrid(QWidget* parent) : TCustomThemeDBGrid(parent) {}

} // namespace kelvra
