// The data grid's selection model and its column-exit hook.
// SPDX-License-Identifier: MIT
#include "gridselection.h"

#include <utility>

namespace kelvra {

GridSelectionModel::GridSelectionModel(QAbstractItemModel* model, QObject* parent,
                                       std::function<void()> columnExit)
    : QItemSelectionModel(model, parent), FColumnExit(std::move(columnExit))
{}

void GridSelectionModel::setCurrentIndex(const QModelIndex& index,
                                         QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex previous = currentIndex();
    // The hook runs only when both the old and the new current cell are valid and their columns
    // differ, and before the base call, so the old cell is still current inside it; a move within
    // one column, or from or to no cell, skips it.
    if (FColumnExit && previous.isValid() && index.isValid() && index.column() != previous.column())
        FColumnExit();
    QItemSelectionModel::setCurrentIndex(index, command);
}

} // namespace kelvra
