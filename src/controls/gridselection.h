// The selection model of a data grid, which announces a change of column before it happens.
// SPDX-License-Identifier: MIT
#pragma once

#include <QItemSelectionModel>

#include <functional>

namespace kelvra {

// Every change of the current cell, by mouse, keyboard or code, passes through
// setCurrentIndex; a change to another column first calls the grid's column-exit
// hook, while the old cell is still current.
class GridSelectionModel final : public QItemSelectionModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GridSelectionModel)

public:
    GridSelectionModel(QAbstractItemModel* model, QObject* parent, std::function<void()> columnExit);

    void setCurrentIndex(const QModelIndex& index, QItemSelectionModel::SelectionFlags command) override;

private:
    std::function<void()> FColumnExit;
};

} // namespace kelvra
