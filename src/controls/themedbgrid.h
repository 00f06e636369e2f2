// TThemeDBGrid: a data grid whose titles and indicators are drawn with the desktop theme.
// SPDX-License-Identifier: MIT
#pragma once

#include "dbgrid.h"

namespace kelvra {

// The header looks the themed grid draws, by their platform detail numbers.
enum class HeaderLook {
    thHeaderRoot = 1,
    thHeaderItemNormal = 2,
    thHeaderItemHot = 3,
    thHeaderItemPressed = 4
};

// The data grid that, under visual styles, draws its title row and indicator column
// with the style's header element in a normal, hot (under the mouse) or pressed
// look, draws the current-row arrow itself and keeps the base grid from drawing
// lines between fixed cells. Its mouse handlers keep the hot and pressed state.
class TCustomThemeDBGrid : public TDBGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TCustomThemeDBGrid)

public:
    explicit TCustomThemeDBGrid(QWidget* parent = nullptr);

    // The tracking state, read-only.
    [[nodiscard]] int HotColumn() const { return FHotColumn; }
    [[nodiscard]] bool TitlePressed() const { return FTitlePressed; }
    [[nodiscard]] int PressedColumn() const { return FPressedColumn; }
    [[nodiscard]] bool IsSizing() const { return FSizing; }
    [[nodiscard]] bool IsColumnDragging() const { return FColumnDragging; }
    [[nodiscard]] TGridCoord LastCell() const { return FLastCell; }

    // Top of a caption of height H in R, relative to R's top: (height / 2) - (H / 2).
    [[nodiscard]] static int TitleTextTop(const QRect& R, int H);
    [[nodiscard]] bool ThemesEnabled() const;

protected:
    [[nodiscard]] bool AllowTitleClick() const { return FTitleClickOn; }
    // No repaint of its own: the next paint shows the change.
    void SetAllowTitleClick(bool value) { FTitleClickOn = value; }

    void Paint() override;
    void DrawCell(int ACol, int ARow, const QRect& ARect, GridDrawState AState) override;
    bool BeginColumnDrag(int& Origin, int& Destination, const QPoint& MousePt) override;
    void MouseEntered() override;
    void MouseLeft() override;
    void ColExit() override;
    void ColumnMoved(int FromIndex, int ToIndex) override;
    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    void TitleClick(GridColumn* Column) override;

    // The style's header element of a look, drawn into E on the canvas.
    void DrawHeaderElement(HeaderLook look, const QRect& E, int ACol, int ARow);

private:
    [[nodiscard]] bool IsTitleCell(TGridCoord cell) const;
    // The stored number of a title cell's column: its column object's Index plus
    // IndicatorCols, which is the raw column itself.
    [[nodiscard]] int TitleColumnNumber(TGridCoord cell) const;

    bool FTitlePressed = false;
    int FHotColumn = -1;
    int FPressedColumn = -1;
    bool FColumnDragging = false;
    bool FSizing = false;
    TGridCoord FLastCell{-1, -1};
    bool FTitleClickOn = true;
};

// The grid the windows place: it publishes AllowTitleClick.
class TThemeDBGrid : public TCustomThemeDBGrid {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TThemeDBGrid)
    Q_PROPERTY(bool AllowTitleClick READ AllowTitleClick WRITE SetAllowTitleClick)

public:
    explicit TThemeDBGrid(QWidget* parent = nullptr);

    using TCustomThemeDBGrid::AllowTitleClick;
    using TCustomThemeDBGrid::SetAllowTitleClick;
};

} // namespace kelvra
