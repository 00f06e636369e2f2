// The model a data grid shows, mapped column by column onto its source model.
// SPDX-License-Identifier: MIT
#include "columnsmodel.h"

#include "fieldnamerole.h"

#include <algorithm>

namespace kelvra {

ColumnsModel::ColumnsModel(QObject* parent) : QAbstractTableModel(parent) {}

void ColumnsModel::SetSourceModel(QAbstractItemModel* source)
{
    // Setting the current source again returns at once, so views see no needless reset.
    if (source == FSource)
        return;
    beginResetModel();
    // Drops every connection from the old source to this model, so its later signals cannot reach
    // a model that no longer maps it.
    if (FSource != nullptr)
        FSource->disconnect(this);
    FSource = source;
    if (FSource != nullptr) {
        QAbstractItemModel* s = FSource;
        connect(s, &QAbstractItemModel::rowsAboutToBeInserted, this,
                [this](const QModelIndex& parent, int first, int last) {
                    // Only top-level rows pass through. A tree source's child rows are ignored,
                    // matching rowCount, which reports no children.
                    if (!parent.isValid())
                        beginInsertRows({}, first, last);
                });
        connect(s, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex& parent) {
            if (!parent.isValid())
                endInsertRows();
        });
        connect(s, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex& parent, int first, int last) {
                    if (!parent.isValid())
                        beginRemoveRows({}, first, last);
                });
        connect(s, &QAbstractItemModel::rowsRemoved, this, [this](const QModelIndex& parent) {
            if (!parent.isValid())
                endRemoveRows();
        });
        connect(s, &QAbstractItemModel::dataChanged, this, &ColumnsModel::SourceDataChanged);
        connect(s, &QAbstractItemModel::headerDataChanged, this, &ColumnsModel::SourceHeaderChanged);
        // Anything that reshapes the source starts afresh.
        connect(s, &QAbstractItemModel::modelAboutToBeReset, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::modelReset, this, &ColumnsModel::EndReset);
        connect(s, &QAbstractItemModel::layoutAboutToBeChanged, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::layoutChanged, this, &ColumnsModel::EndReset);
        connect(s, &QAbstractItemModel::rowsAboutToBeMoved, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::rowsMoved, this, &ColumnsModel::EndReset);
        connect(s, &QAbstractItemModel::columnsAboutToBeInserted, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::columnsInserted, this, &ColumnsModel::EndReset);
        connect(s, &QAbstractItemModel::columnsAboutToBeRemoved, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::columnsRemoved, this, &ColumnsModel::EndReset);
        connect(s, &QAbstractItemModel::columnsAboutToBeMoved, this, &ColumnsModel::BeginReset);
        connect(s, &QAbstractItemModel::columnsMoved, this, &ColumnsModel::EndReset);
        // The reset lets views drop indexes into the gone model. Resolve then sets every shown
        // column to -1.
        connect(s, &QObject::destroyed, this, [this] {
            beginResetModel();
            FSource = nullptr;
            Resolve();
            endResetModel();
        });
    }
    // Resolve runs inside the reset bracket, so views read the column map only once it matches the
    // new source.
    Resolve();
    endResetModel();
}

void ColumnsModel::SetFieldNames(const QStringList& names)
{
    // Unlike SetSourceModel there is no equality check: equal names still reset.
    // TDBGrid::ColumnsChanged compares the names first.
    beginResetModel();
    FFieldNames = names;
    Resolve();
    endResetModel();
}

bool ColumnsModel::MoveColumn(int from, int to)
{
    const int count = columnCount();
    // Returns false without touching either list; this includes a move onto itself.
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return false;
    // Qt names the destination as the place before the move: moving right lands in
    // front of the column after `to`.
    if (!beginMoveColumns({}, from, from, {}, to > from ? to + 1 : to))
        return false;
    // FFieldNames and FSourceColumns stay parallel. For [a,b,c,d], moving 1 to 3 rotates to
    // [a,c,d,b]; moving 3 to 1 rotates to [a,d,b,c]. Both match QStringList::move.
    FFieldNames.move(from, to);
    const auto begin = FSourceColumns.begin();
    if (from < to)
        std::rotate(begin + from, begin + from + 1, begin + to + 1);
    else
        std::rotate(begin + to, begin + from, begin + from + 1);
    endMoveColumns();
    return true;
}

void ColumnsModel::Resolve()
{
    // Each shown column starts at -1, so a missing field, or no source at all, reads as -1. For
    // example, names ["ID","Name"] over source fields "name","id" resolve to [1,0].
    FSourceColumns.assign(static_cast<std::size_t>(FFieldNames.size()), -1);
    if (FSource == nullptr)
        return;
    const int sourceColumns = FSource->columnCount();
    for (int c = 0; c < sourceColumns; ++c) {
        const QString name = FSource->headerData(c, Qt::Horizontal, FieldNameRole).toString();
        // A source column whose field name is empty never matches any shown column.
        if (name.isEmpty())
            continue;
        for (qsizetype i = 0; i < FFieldNames.size(); ++i) {
            auto& target = FSourceColumns[static_cast<std::size_t>(i)];
            // Matching ignores case. Because only a column still at -1 is filled, the first source
            // column with a name wins. Two equal shown names both map to that same column.
            if (target == -1 && FFieldNames[i].compare(name, Qt::CaseInsensitive) == 0)
                target = c;
        }
    }
}

void ColumnsModel::BeginReset()
{
    // Only one reset bracket is open at a time. A matching EndReset with none open is ignored.
    if (FResetting)
        return;
    FResetting = true;
    beginResetModel();
}

void ColumnsModel::EndReset()
{
    if (!FResetting)
        return;
    // The map is rebuilt before endResetModel, so views reading after the reset see the new
    // columns.
    Resolve();
    FResetting = false;
    endResetModel();
}

void ColumnsModel::SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                     const QList<int>& roles)
{
    // Changes below the top level are not shown here.
    if (topLeft.parent().isValid())
        return;
    int first = -1;
    int last = -1;
    // Shown columns may be in any order, so the changed range is found by scanning. With map
    // [4,0,2] and source columns 0..2 changed, shown columns 1 and 2 match, giving first 1 and
    // last 2. Unmatched entries (-1) never fall in range.
    for (std::size_t i = 0; i < FSourceColumns.size(); ++i) {
        const int s = FSourceColumns[i];
        if (s >= topLeft.column() && s <= bottomRight.column()) {
            const int c = static_cast<int>(i);
            first = first == -1 ? c : std::min(first, c);
            last = std::max(last, c);
        }
    }
    if (first != -1)
        emit dataChanged(index(topLeft.row(), first), index(bottomRight.row(), last), roles);
}

void ColumnsModel::SourceHeaderChanged(Qt::Orientation orientation, int first, int last)
{
    // Rows map one to one, so vertical header changes pass through unchanged.
    if (orientation == Qt::Vertical) {
        emit headerDataChanged(orientation, first, last);
        return;
    }
    // A field may have been named or renamed: find the columns again.
    const std::vector<int> before = FSourceColumns;
    Resolve();
    if (FSourceColumns != before) {
        const std::vector<int> after = FSourceColumns;
        // The old map is put back until beginResetModel, so anything reacting to the
        // about-to-reset signal still reads consistent old columns. The new map is installed
        // inside the bracket.
        FSourceColumns = before;
        beginResetModel();
        FSourceColumns = after;
        endResetModel();
    } else if (columnCount() > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
    }
}

int ColumnsModel::SourceColumn(int column) const
{
    // An out-of-range column gives -1, the same as an unmatched one.
    if (column < 0 || column >= columnCount())
        return -1;
    return FSourceColumns[static_cast<std::size_t>(column)];
}

QModelIndex ColumnsModel::MapToSource(const QModelIndex& index) const
{
    // An index from another model is refused rather than read with this model's column map.
    if (!index.isValid() || FSource == nullptr || index.model() != this)
        return {};
    const int column = SourceColumn(index.column());
    return column < 0 ? QModelIndex() : FSource->index(index.row(), column);
}

QString ColumnsModel::FieldDisplayName(int column) const
{
    const int source = SourceColumn(column);
    if (source < 0)
        return {};
    return FSource->headerData(source, Qt::Horizontal, Qt::DisplayRole).toString();
}

int ColumnsModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || FSource == nullptr)
        return 0;
    return FSource->rowCount();
}

int ColumnsModel::columnCount(const QModelIndex& parent) const
{
    // The column count comes from the field names, not the source. A field the source lacks still
    // takes a column, whose cells and titles are empty.
    return parent.isValid() ? 0 : static_cast<int>(FFieldNames.size());
}

QVariant ColumnsModel::data(const QModelIndex& index, int role) const
{
    const QModelIndex source = MapToSource(index);
    return source.isValid() ? FSource->data(source, role) : QVariant();
}

QVariant ColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal) {
        if (section < 0 || section >= columnCount())
            return {};
        // The field name is answered from this model's own list, so even an unmatched column
        // reports it.
        if (role == FieldNameRole)
            return FFieldNames[section];
        const int source = SourceColumn(section);
        return source < 0 ? QVariant() : FSource->headerData(source, orientation, role);
    }
    return FSource == nullptr ? QVariant() : FSource->headerData(section, orientation, role);
}

Qt::ItemFlags ColumnsModel::flags(const QModelIndex& index) const
{
    // Valid cells are enabled and selectable but never editable.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace kelvra
