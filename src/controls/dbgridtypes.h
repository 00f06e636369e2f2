// The data grid's options, draw states and raw cell coordinates.
// SPDX-License-Identifier: MIT
#pragma once

#include <QFlags>

namespace kelvra {

// A cell in the grid's raw numbering: the indicator column, when shown, is column 0
// and the title row, when shown, is row 0. (-1, -1) is no cell.
struct TGridCoord {
    int X = -1;
    int Y = -1;
    friend bool operator==(const TGridCoord&, const TGridCoord&) = default;
};

[[nodiscard]] constexpr bool IsValidCell(TGridCoord cell) { return cell.X != -1 && cell.Y != -1; }

enum class GridDrawStateFlag { gdSelected = 0x1, gdFocused = 0x2, gdFixed = 0x4 };
Q_DECLARE_FLAGS(GridDrawState, GridDrawStateFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridDrawState)

// The data grid's options. dgEditing and dgAlwaysShowEditor are kept for the stored
// settings but the grid never edits in place; dgConfirmDelete and dgCancelOnExit
// concern editing too and change nothing here.
enum class DBGridOption {
    dgEditing = 0x1,
    dgAlwaysShowEditor = 0x2,
    dgTitles = 0x4,
    dgIndicator = 0x8,
    dgColumnResize = 0x10,
    dgColLines = 0x20,
    dgRowLines = 0x40,
    dgTabs = 0x80,
    dgRowSelect = 0x100,
    dgAlwaysShowSelection = 0x200,
    dgConfirmDelete = 0x400,
    dgCancelOnExit = 0x800,
    dgMultiSelect = 0x1000,
};
Q_DECLARE_FLAGS(DBGridOptions, DBGridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(DBGridOptions)

// The base grid's own options, derived from the data grid's; the line options decide
// which grid lines are drawn.
enum class GridOption {
    goFixedVertLine = 0x1,
    goFixedHorzLine = 0x2,
    goVertLine = 0x4,
    goHorzLine = 0x8,
    goRowSelect = 0x10,
    goColSizing = 0x20,
    goColMoving = 0x40,
    goTabs = 0x80,
    goEditing = 0x100,
};
Q_DECLARE_FLAGS(GridOptionFlags, GridOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(GridOptionFlags)

// The grid's default data options.
inline constexpr DBGridOptions DefaultDBGridOptions =
    DBGridOptions(DBGridOption::dgEditing | DBGridOption::dgTitles | DBGridOption::dgIndicator |
                  DBGridOption::dgColumnResize | DBGridOption::dgColLines | DBGridOption::dgRowLines |
                  DBGridOption::dgTabs | DBGridOption::dgConfirmDelete | DBGridOption::dgCancelOnExit);

} // namespace kelvra
