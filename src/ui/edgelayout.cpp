// Children held at the left or right edge of their parent, keeping their widths.
// SPDX-License-Identifier: MIT
#include "edgelayout.h"

#include <QWidget>
#include <QWidgetItem>

#include <utility>

namespace kelvra {

EdgeLayout::EdgeLayout(QWidget* parent) : QLayout(parent)
{
    setContentsMargins(0, 0, 0, 0);
    setSpacing(0);
}

EdgeLayout::~EdgeLayout()
{
    for (const Entry& entry : std::as_const(FEntries))
        delete entry.item;
}

void EdgeLayout::addWidget(QWidget* widget, Edge edge)
{
    addChildWidget(widget);
    FEntries.append({new QWidgetItem(widget), edge, widget->width()});
    invalidate();
}

void EdgeLayout::addItem(QLayoutItem* item)
{
    // Items without a side of their own are held at the left edge.
    FEntries.append({item, Edge::Left, item->sizeHint().width()});
    invalidate();
}

int EdgeLayout::count() const { return static_cast<int>(FEntries.size()); }

QLayoutItem* EdgeLayout::itemAt(int index) const
{
    return index >= 0 && index < FEntries.size() ? FEntries.at(index).item : nullptr;
}

QLayoutItem* EdgeLayout::takeAt(int index)
{
    if (index < 0 || index >= FEntries.size())
        return nullptr;
    QLayoutItem* item = FEntries.takeAt(index).item;
    invalidate();
    return item;
}

QSize EdgeLayout::sizeHint() const
{
    int width = 0;
    for (const Entry& entry : FEntries)
        width += entry.width;
    return {width, 0};
}

QSize EdgeLayout::minimumSize() const { return {0, 0}; }

Qt::Orientations EdgeLayout::expandingDirections() const { return {}; }

void EdgeLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    int left = rect.left();
    int right = rect.right() + 1;
    for (const Entry& entry : std::as_const(FEntries)) {
        if (entry.item->isEmpty())
            continue;
        QRect place(0, rect.top(), entry.width, rect.height());
        if (entry.edge == Edge::Left) {
            place.moveLeft(left);
            left += entry.width;
        } else {
            right -= entry.width;
            place.moveLeft(right);
        }
        // A widget goes exactly there, even beyond the parent's left edge,
        // where a layout item would keep it inside.
        if (QWidget* widget = entry.item->widget())
            widget->setGeometry(place);
        else
            entry.item->setGeometry(place);
    }
}

} // namespace kelvra
