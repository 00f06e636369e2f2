// The header view that stands for a data grid's title row or indicator column.
// SPDX-License-Identifier: MIT
#pragma once

#include <QHeaderView>
#include <QStyledItemDelegate>

namespace kelvra {

class TDBGrid;

// The title row (horizontal) or the indicator column (vertical) of a data grid. It
// keeps Qt's resizing and moving of sections but hands its painting and its mouse
// events to the grid, which runs Qt's handling at the point its handlers name.
class GridHeader final : public QHeaderView {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridHeader)

public:
    GridHeader(Qt::Orientation orientation, TDBGrid& grid);

    // The title row's height or the indicator column's width.
    void SetExtent(int extent);
    [[nodiscard]] QSize sizeHint() const override;

    void NativePaint(QPaintEvent* event) { QHeaderView::paintEvent(event); }
    void NativeMousePress(QMouseEvent* event) { QHeaderView::mousePressEvent(event); }
    void NativeMouseMove(QMouseEvent* event) { QHeaderView::mouseMoveEvent(event); }
    void NativeMouseRelease(QMouseEvent* event) { QHeaderView::mouseReleaseEvent(event); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void RepaintFarEdge(const QRect& area);

    TDBGrid* FGrid;
    int FExtent = 0;
};

// Hands every data cell of the view to the grid's cell drawing; rows are of the
// grid's fixed height.
class GridDelegate final : public QStyledItemDelegate {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridDelegate)

public:
    explicit GridDelegate(TDBGrid& grid);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    [[nodiscard]] QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    TDBGrid* FGrid;
};

} // namespace kelvra
