// The data grid bound to a table model, with the drawing hooks of a data-aware grid.
// SPDX-License-Identifier: MIT
#pragma once

#include "column.h"
#include "dbgridtypes.h"
#include "gridcanvas.h"

#include <QFont>
#include <QTableView>

#include <functional>

class QAbstractButton;

namespace kelvra {

class ColumnsModel;
class GridDelegate;
class GridHeader;

// The data-aware grid that the themed grid builds on: a table view over any item
// model whose fields are named by FieldNameRole. Its horizontal header is the
// title row and its vertical header the indicator column; the raw cell numbering
// (indicator column 0, title row 0, data rows counted from the first row on screen)
// is mapped onto the headers, the corner button and the viewport in dbgridcells.cpp.
//
// Every cell is drawn through DrawCell with a rectangle in client coordinates (the
// grid's area inside its frame, the title row starting at y = 0), and Qt's mouse,
// enter and leave events reach the virtual handlers MouseDown ... MouseLeft in
// client coordinates. The base implementation of each handler is the platform's own
// handling: Qt's header, table view or corner button behaviour for that event.
class TDBGrid : public QTableView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDBGrid)

public:
    using DrawColumnCellEvent =
        std::function<void(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State)>;

    // The width of the indicator column's cells, without their grid line.
    static constexpr int IndicatorWidth = 11;

    explicit TDBGrid(QWidget* parent = nullptr);
    ~TDBGrid() override;

    // The table shown; the grid never owns it. nullptr unbinds the grid.
    void SetDataSource(QAbstractItemModel* model);
    [[nodiscard]] QAbstractItemModel* DataSource() const;
    // Bound to a table: the data link is active.
    [[nodiscard]] bool DataLinkActive() const;
    // The position on screen (0 = the first row shown) of the current row, -1 if
    // there is none or it is scrolled away.
    [[nodiscard]] int ActiveRecord() const;
    // The model row shown in the first data row on screen.
    [[nodiscard]] int TopRow() const;

    [[nodiscard]] GridColumns& Columns() { return FColumns; }
    [[nodiscard]] const GridColumns& Columns() const { return FColumns; }
    [[nodiscard]] QString TitleCaptionOf(const GridColumn* column) const;
    // The position of the current cell's column object; -1 without a current cell.
    [[nodiscard]] int SelectedIndex() const;

    [[nodiscard]] DBGridOptions Options() const { return FOptions; }
    // Sets the data options and derives the base grid's options from them.
    void SetOptions(DBGridOptions options);
    [[nodiscard]] GridOptionFlags GridOptions() const { return FGridOptions; }
    // The base grid's option setter: a changed value is stored and repaints the grid.
    void SetGridOptions(GridOptionFlags options);

    [[nodiscard]] const QFont& TitleFont() const { return FTitleFont; }
    void SetTitleFont(const QFont& font);

    [[nodiscard]] bool DefaultDrawing() const { return FDefaultDrawing; }
    void SetDefaultDrawing(bool value) { FDefaultDrawing = value; }
    [[nodiscard]] const DrawColumnCellEvent& OnDrawColumnCell() const { return FOnDrawColumnCell; }
    void SetOnDrawColumnCell(DrawColumnCellEvent handler);
    // Fills Rect with the canvas brush and writes the column's field text of the row
    // being painted, placed by the column's alignment, in the canvas font.
    void DefaultDrawColumnCell(const QRect& Rect, int DataCol, GridColumn* Column, GridDrawState State);
    [[nodiscard]] GridCanvas& Canvas() { return FCanvas; }
    // While a data cell is painted: the model row of that cell and the source index
    // of its field (invalid if the model lacks the field); -1 and invalid otherwise.
    [[nodiscard]] int PaintingRow() const;
    [[nodiscard]] QModelIndex PaintingIndex() const;

    // Design mode: the grid sits in a form designer.
    [[nodiscard]] bool Designing() const { return FDesigning; }
    void SetDesigning(bool designing);

    // Cell numbering (dbgridcells.cpp). Points are client coordinates.
    [[nodiscard]] int IndicatorOffset() const;
    [[nodiscard]] int IndicatorCols() const;
    [[nodiscard]] int TitleRows() const;
    [[nodiscard]] TGridCoord MouseCoord(int X, int Y) const;
    // The whole cell, its grid lines included, in client coordinates; empty if the
    // cell does not exist.
    [[nodiscard]] QRect CellRect(int ACol, int ARow) const;
    // The rectangle DrawCell receives: CellRect less the cell's grid lines.
    [[nodiscard]] QRect CellDrawRect(int ACol, int ARow) const;
    // A press here starts a column resize, or the grid is busy with a mouse operation.
    [[nodiscard]] bool Sizing(int X, int Y) const;
    [[nodiscard]] QPoint ClientFromWidget(const QWidget* widget, QPoint point) const;
    [[nodiscard]] QPoint WidgetFromClient(const QWidget* widget, QPoint point) const;
    // The widget that shows a cell: a header's viewport, the corner button or the
    // grid's viewport; nullptr for no cell.
    [[nodiscard]] QWidget* CellWidget(int ACol, int ARow) const;

    // All repainting of the grid's own handlers goes through these two.
    virtual void InvalidateCell(int ACol, int ARow);
    virtual void Invalidate();

signals:
    void OnTitleClick(kelvra::GridColumn* Column);
    void OnColumnMoved(int FromIndex, int ToIndex);
    void OnColExit();
    void OnCellClick(kelvra::GridColumn* Column);

protected:
    virtual void Paint();
    virtual void DrawCell(int ACol, int ARow, const QRect& ARect, GridDrawState AState);
    virtual void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // Origin and Destination are raw columns; the platform's answer is always true.
    virtual bool BeginColumnDrag(int& Origin, int& Destination, const QPoint& MousePt);
    virtual void ColumnMoved(int FromIndex, int ToIndex);
    virtual void ColExit();
    virtual void TitleClick(GridColumn* Column);
    virtual void MouseEntered();
    virtual void MouseLeft();

    // The base grid's classic drawing of a title or indicator cell.
    void DrawFixedCell(int ACol, int ARow, const QRect& ARect);
    // The widget handed to the style for a cell: a header, the corner or the viewport.
    [[nodiscard]] QWidget* StyleWidgetFor(int ACol, int ARow) const;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class GridColumn;
    friend class GridColumns;
    friend class GridDelegate;
    friend class GridHeader;

    enum class MouseKind { Down, Move, Up };

    // Routing of Qt's events into the virtual handlers; `native` is the platform's
    // own handling, run once by the base handler.
    void RouteMouse(MouseKind kind, const QWidget* source, QMouseEvent* event, std::function<void()> native);
    void RoutePaint(std::function<void()> native);
    void FollowHeldPointer(QPoint inGrid);
    void RunNative();
    void HeaderMouse(GridHeader* header, MouseKind kind, QMouseEvent* event);
    void PlatformClick(Qt::MouseButton button, QPoint client, bool resizeEnded);

    void PaintHeaderSection(const GridHeader* header, QPainter* painter, const QRect& rect, int logicalIndex);
    void PaintDataCell(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index);
    void PaintCorner();
    void PaintCell(QPainter* painter, QPoint clientOffset, const QRect& local, int ACol, int ARow,
                   GridDrawState state);
    void DrawLines(QPainter* painter, const QRect& cell, bool fixed);

    void ColumnsChanged();
    void SyncColumnsToModel();
    void PutSectionsInColumnOrder();
    void KeepModelInColumnOrder(int from, int to);
    void ApplyColumnWidth(const GridColumn& column);
    void ApplyOptions();
    void RecalcLayout();
    void HeaderSectionMoved(int logicalIndex, int oldVisualIndex, int newVisualIndex);
    void HeaderSectionResized(int logicalIndex, int oldSize, int newSize);
    [[nodiscard]] int ColLineWidth() const;
    [[nodiscard]] int RowLineWidth() const;
    [[nodiscard]] bool OnSizingBorder(QPoint client) const;
    [[nodiscard]] QRect CornerGeometry() const;
    [[nodiscard]] QWidget* CellLocation(int ACol, int ARow, QRect* local) const;
    [[nodiscard]] GridColumn* ColumnAtSection(int logicalIndex) const;

    ColumnsModel* FModel;
    GridHeader* FTitles;
    GridHeader* FIndicators;
    GridDelegate* FDelegate;
    QAbstractButton* FCorner = nullptr;
    GridColumns FColumns{*this};
    DBGridOptions FOptions = DefaultDBGridOptions;
    GridOptionFlags FGridOptions;
    QFont FTitleFont;
    bool FDefaultDrawing = true;
    DrawColumnCellEvent FOnDrawColumnCell;
    GridCanvas FCanvas;
    QModelIndex FPaintingIndex;
    bool FDesigning = false;
    std::function<void()> FNative;
    bool FPlatformResizing = false;
    bool FPlatformDragging = false;
    bool FSyncingHeader = false;
    bool FLeftWhileHeld = false;  // the pointer left with a button held; Qt has not said so yet
    bool FModelResetting = false; // Qt's header re-sizes its sections on a reset
    // The font changed before the grid was polished: the heights follow at the polish.
    bool FLayoutStale = false;
};

} // namespace kelvra
