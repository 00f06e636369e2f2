// The score sheet as a Qt table model that follows the sheet's change notices.
// SPDX-License-Identifier: MIT
#include "scoretablemodel.h"

#include "fieldnamerole.h"
#include "match/match.h"

namespace kelvra {

namespace {

// The display labels of the sheet's fields; the average and number fields have none.
QString DisplayLabel(ScoreField field)
{
    // e1 and e2 share one label and h1 and h2 another; every other field falls to the default and
    // gets an empty QString.
    switch (field) {
    case ScoreField::e1:
    case ScoreField::e2: return QStringLiteral("Dobás");
    case ScoreField::h1:
    case ScoreField::h2: return QStringLiteral("Kell még");
    default: return {};
    }
}

} // namespace

ScoreTableModel::ScoreTableModel(Match& match, QObject* parent) : QAbstractTableModel(parent), FMatch(match)
{
    // Registering here routes the sheet's notices to the private overrides below; the destructor
    // unregisters, so the match never notifies a model that is gone.
    FMatch.AddTableObserver(this);
}

ScoreTableModel::~ScoreTableModel() { FMatch.RemoveTableObserver(this); }

int ScoreTableModel::rowCount(const QModelIndex& parent) const
{
    // The model is flat: only the invisible root has rows, and any valid parent gets zero, as a
    // table model must report.
    return parent.isValid() ? 0 : FMatch.Table().RecordCount();
}

int ScoreTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ScoreFieldCount;
}

QVariant ScoreTableModel::data(const QModelIndex& index, int role) const
{
    // checkIndex turns away indexes that belong to another model, lie out of range or have a
    // parent; each of them gets an empty QVariant.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Column numbers are the fields' own numbers, since the columns follow table order.
    const auto field = static_cast<ScoreField>(index.column());
    const FieldValue value = FMatch.Table().Value(index.row(), field);
    switch (role) {
    case Qt::DisplayRole:
        // An empty field shows nothing.
        return value ? QVariant(QString::number(*value)) : QVariant(QString());
    // Editors get the number itself, or an invalid QVariant for an empty field, so an empty field
    // stays apart from any stored number.
    case Qt::EditRole: return value ? QVariant(*value) : QVariant();
    default: return {};
    }
}

QVariant ScoreTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the fields keep the base class's answer.
    if (orientation != Qt::Horizontal || section < 0 || section >= ScoreFieldCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    const auto field = static_cast<ScoreField>(section);
    if (role == FieldNameRole)
        return QString::fromLatin1(ScoreFieldName(field));
    if (role == Qt::DisplayRole)
        return DisplayLabel(field);
    return {};
}

// Each "about to" notice opens a begin call that the matching notice closes, so views see one row
// inserted or removed in place.
void ScoreTableModel::rowAboutToBeAppended(int row) { beginInsertRows({}, row, row); }

void ScoreTableModel::rowAppended(int /*row*/) { endInsertRows(); }

void ScoreTableModel::rowChanged(int row)
{
    // The whole row, column 0 to ScoreFieldCount - 1, is reported for the display and edit roles
    // only.
    emit dataChanged(index(row, 0), index(row, ScoreFieldCount - 1), {Qt::DisplayRole, Qt::EditRole});
}

void ScoreTableModel::rowAboutToBeDeleted(int row) { beginRemoveRows({}, row, row); }

void ScoreTableModel::rowDeleted(int /*row*/) { endRemoveRows(); }

// A wholesale change is bracketed the same way, by a begin and end reset.
void ScoreTableModel::aboutToReset() { beginResetModel(); }

void ScoreTableModel::reset() { endResetModel(); }

} // namespace kelvra
