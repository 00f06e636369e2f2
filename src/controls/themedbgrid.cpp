// The themed data grid: header looks drawn by the style, title hover and press tracking.
#include "themedbgrid.h"

#include "headerlooks.h"
#include "themeservices.h"

#include <QCursor>
#include <QPainter>
#include <QStyleOptionHeader>

namespace kelvra {

TCustomThemeDBGrid::TCustomThemeDBGrid(QWidget* parent) : TDBGrid(parent) {}

int TCustomThemeDBGrid::TitleTextTop(const QRect& R, int H) { return R.height() / 2 - H / 2; }

bool TCustomThemeDBGrid::ThemesEnabled() const { return kelvra::ThemesEnabled(*this); }

bool TCustomThemeDBGrid::IsTitleCell(TGridCoord cell) const
{
    return cell.X >= IndicatorOffset() && cell.Y >= 0 && cell.Y < TitleRows();
}

int TCustomThemeDBGrid::TitleColumnNumber(TGridCoord cell) const
{
    const TColumn* column = Columns().Items(cell.X - IndicatorOffset());
    return column == nullptr ? cell.X : column->Index() + IndicatorCols();
}

// Painting -----------------------------------------------------------------------

void TCustomThemeDBGrid::Paint()
{
    if (ThemesEnabled()) {
        TGridOptions options = GridOptions();
        options.setFlag(TGridOption::goFixedVertLine, false);
        SetGridOptions(options);
        options = GridOptions();
        options.setFlag(TGridOption::goFixedHorzLine, false);
        SetGridOptions(options);
    }
    TDBGrid::Paint();
}

void TCustomThemeDBGrid::DrawHeaderElement(THeaderLook look, const QRect& E, int ACol, int ARow)
{
    QPainter* painter = Canvas().Painter();
    if (painter == nullptr)
        return;
    QStyleOptionHeader option;
    option.rect = E;
    option.palette = palette();
    option.direction = layoutDirection();
    option.fontMetrics = fontMetrics();
    option.orientation = ARow < TitleRows() ? Qt::Horizontal : Qt::Vertical;
    option.position = QStyleOptionHeader::Middle;
    option.section = ARow < TitleRows() ? ACol : ARow;
    option.state = isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    switch (look) {
    case THeaderLook::thHeaderRoot: break;
    case THeaderLook::thHeaderItemNormal: option.state |= QStyle::State_Raised; break;
    case THeaderLook::thHeaderItemHot: option.state |= QStyle::State_Raised | QStyle::State_MouseOver; break;
    case THeaderLook::thHeaderItemPressed: option.state |= QStyle::State_Sunken; break;
    }
    // Styles may leave a clip behind them; the caption must not be cut by it.
    painter->save();
    style()->drawControl(look == THeaderLook::thHeaderRoot ? QStyle::CE_HeaderEmptyArea : QStyle::CE_Header,
                         &option, painter, StyleWidgetFor(ACol, ARow));
    painter->restore();
    // Some styles (Fusion among them) draw a hot or pressed section like a normal
    // one; the tracking must still show, so those looks get our own tint or shade.
    if (look == THeaderLook::thHeaderItemHot || look == THeaderLook::thHeaderItemPressed) {
        const THeaderStateLooks drawn = StyleHeaderStateLooks(*style());
        if (look == THeaderLook::thHeaderItemHot && !drawn.Hot)
            DrawOwnHotLook(*painter, E, palette());
        else if (look == THeaderLook::thHeaderItemPressed && !drawn.Pressed)
            DrawOwnPressedLook(*painter, E, palette());
    }
}

void TCustomThemeDBGrid::DrawCell(int ACol, int ARow, const QRect& ARect, TGridDrawState AState)
{
    QRect E = ARect;
    QRect T = ARect;
    TGridCanvas& canvas = Canvas();
    // An unpressed element also covers the cell's own grid-line pixels: the one
    // below it and the one on its far side, which is the left one right to left.
    const auto growOverLines = [&E, rightToLeft = isRightToLeft()] {
        E.adjust(rightToLeft ? -1 : 0, 0, rightToLeft ? 0 : 1, 1);
    };
    if (ThemesEnabled() && ARow == 0 && ACol - IndicatorCols() >= 0 &&
        Options().testFlag(TDBGridOption::dgTitles)) {
        THeaderLook look = THeaderLook::thHeaderItemNormal;
        if (!(FTitlePressed && ACol == FPressedColumn)) {
            if (FHotColumn != -1 && ACol == FHotColumn && !Designing())
                look = THeaderLook::thHeaderItemHot;
            growOverLines();
        } else if (FTitleClickOn) {
            look = THeaderLook::thHeaderItemPressed;
            T.adjust(1, -1, -1, 1);
        } else if (ACol == FHotColumn) {
            look = THeaderLook::thHeaderItemHot;
        }
        DrawHeaderElement(look, E, ACol, ARow);
        canvas.SetBrushStyle(TBrushStyle::bsClear);
        canvas.SetFont(TitleFont());
        canvas.SetFontColor(palette().color(QPalette::WindowText));
        const QString caption = TitleCaptionOf(Columns().Items(ACol - IndicatorCols()));
        canvas.TextOut(T.left() + 2, TitleTextTop(T, canvas.TextHeight(caption)), caption);
    } else if (ACol == 0 && Options().testFlag(TDBGridOption::dgIndicator) && ThemesEnabled()) {
        const THeaderLook look =
            ARow < TitleRows() ? THeaderLook::thHeaderItemNormal : THeaderLook::thHeaderRoot;
        growOverLines();
        DrawHeaderElement(look, E, ACol, ARow);
        const int active = ActiveRecord();
        if (DataLinkActive() && active >= 0 && ARow - TitleRows() == active) {
            const TScrollDirection direction =
                canvas.RightToLeft() ? TScrollDirection::sdLeft : TScrollDirection::sdRight;
            // From the cell's left edge in both directions, where the arrow has always been.
            canvas.SetPenColor(Qt::white);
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
    if (!Designing()) {
        FSizing = Sizing(X, Y);
        if (!FSizing) {
            FPressedColumn = -1;
            FTitlePressed = false;
            if (FTitleClickOn)
                FHotColumn = -1;
            const TGridCoord Cell = MouseCoord(X, Y);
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
    if (!Designing() && !FSizing && !FColumnDragging) {
        FHotColumn = -1;
        const TGridCoord Cell = MouseCoord(X, Y);
        if (IsTitleCell(Cell)) {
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
    TDBGrid::MouseUp(Button, Shift, X, Y);
    FSizing = false;
    FColumnDragging = false;
    FPressedColumn = -1;
    Invalidate();
}

bool TCustomThemeDBGrid::BeginColumnDrag(int& Origin, int& Destination, const QPoint& MousePt)
{
    const bool result = TDBGrid::BeginColumnDrag(Origin, Destination, MousePt);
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
    FHotColumn = -1;
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
}

void TCustomThemeDBGrid::TitleClick(TColumn* Column)
{
    TDBGrid::TitleClick(Column);
    if (!FTitleClickOn)
        return;
    FTitlePressed = false;
    FPressedColumn = -1;
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
}

void TCustomThemeDBGrid::MouseEntered()
{
    const QPoint point = ClientFromWidget(this, mapFromGlobal(QCursor::pos()));
    const TGridCoord Cell = MouseCoord(point.x(), point.y());
    if (Options().testFlag(TDBGridOption::dgTitles) && Cell.Y == 0)
        InvalidateCell(Cell.X, Cell.Y);
}

void TCustomThemeDBGrid::MouseLeft()
{
    if (IsValidCell(FLastCell))
        InvalidateCell(FLastCell.X, FLastCell.Y);
    FLastCell = {-1, -1};
    FHotColumn = -1;
    FPressedColumn = -1;
}

TThemeDBGrid::TThemeDBGrid(QWidget* parent) : TCustomThemeDBGrid(parent) {}

} // namespace kelvra
