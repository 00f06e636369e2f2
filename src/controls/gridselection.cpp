// The data grid's selection model and its column-exit hook.
#include "gridselection.h"

#include <utility>

namespace kelvra {

TGridSelectionModel::TGridSelectionModel(QAbstractItemModel* model, QObject* parent,
                                         std::function<void()> columnExit)
    : QItemSelectionModel(model, parent), FColumnExit(std::move(columnExit))
{}

void TGridSelectionModel::setCurrentIndex(const QModelIndex& index,
                                          QItemSelectionModel::SelectionFlags command)
{
    const QModelIndex previous = currentIndex();
    if (FColumnExit && previous.isValid() && index.isValid() && index.column() != previous.column())
        FColumnExit();
    QItemSelectionModel::setCurrentIndex(index, command);
}

} // namespace kelvra
