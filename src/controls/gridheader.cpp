// The title row and indicator column of a data grid.
// SPDX-License-Identifier: MIT
#include "gridheader.h"

#include "dbgrid.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>

namespace kelvra {

GridHeader::GridHeader(Qt::Orientation orientation, TDBGrid& grid)
    : QHeaderView(orientation, &grid), FGrid(&grid)
{
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The grid draws hot titles from its own state, not from Qt's hover tracking.
    viewport()->setAttribute(Qt::WA_Hover, false);
    setSectionsClickable(false);
    setHighlightSections(false);
    setMinimumSectionSize(0);
}

void GridHeader::SetExtent(int extent)
{
    if (extent == FExtent)
        return;
    FExtent = extent;
    updateGeometry();
}

QSize GridHeader::sizeHint() const
{
    // Fixed by the grid's fonts; Qt's own hint would measure every section.
    return orientation() == Qt::Horizontal ? QSize(length(), FExtent) : QSize(FExtent, length());
}

void GridHeader::paintEvent(QPaintEvent* event)
{
    FGrid->RoutePaint([this, event] {
        NativePaint(event);
        RepaintFarEdge(event->rect());
    });
}

// Right to left, Qt fills the empty area left of the last title after the titles,
// up to where it places that title: one pixel right of the cell, over the grid-line
// pixel that the title's element covers. That pixel column is painted again, from
// the title drawn aside: styles replace the painter's clip, so clipping alone
// would let the element cover the caption.
void GridHeader::RepaintFarEdge(const QRect& area)
{
    if (orientation() != Qt::Horizontal || !isRightToLeft() || count() == 0)
        return;
    const int last = logicalIndex(count() - 1);
    if (last < 0 || isSectionHidden(last))
        return;
    const QRect section(sectionViewportPosition(last), 0, sectionSize(last), viewport()->height());
    const QRect edge(section.left(), 0, 1, section.height());
    if (section.isEmpty() || !area.intersects(edge))
        return;
    const qreal ratio = viewport()->devicePixelRatioF();
    QImage aside((QSizeF(section.size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    aside.setDevicePixelRatio(ratio);
    aside.fill(Qt::transparent);
    {
        QPainter painter(&aside);
        painter.translate(-section.topLeft());
        paintSection(&painter, section, last);
    }
    QPainter painter(viewport());
    painter.drawImage(QRectF(edge), aside, QRectF(0, 0, ratio, section.height() * ratio));
}

void GridHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    FGrid->PaintHeaderSection(this, painter, rect, logicalIndex);
}

void GridHeader::mousePressEvent(QMouseEvent* event)
{
    FGrid->HeaderMouse(this, TDBGrid::MouseKind::Down, event);
}

void GridHeader::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second press like any other: no resize-to-contents on a border.
    FGrid->HeaderMouse(this, TDBGrid::MouseKind::Down, event);
}

void GridHeader::mouseMoveEvent(QMouseEvent* event)
{
    FGrid->HeaderMouse(this, TDBGrid::MouseKind::Move, event);
}

void GridHeader::mouseReleaseEvent(QMouseEvent* event)
{
    FGrid->HeaderMouse(this, TDBGrid::MouseKind::Up, event);
}

GridDelegate::GridDelegate(TDBGrid& grid) : QStyledItemDelegate(&grid), FGrid(&grid) {}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const
{
    FGrid->PaintDataCell(painter, option, index);
}

QSize GridDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const
{
    const QHeaderView* rows = FGrid->verticalHeader();
    return {FGrid->columnWidth(index.column()), rows->defaultSectionSize()};
}

} // namespace kelvra
