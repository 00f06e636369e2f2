// The model a data grid shows: its columns picked from the source model by field name.
// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>

#include <vector>

namespace kelvra {

// The model a data grid shows: one column per grid column, each the source model's
// column of the same field name (FieldNameRole), rows one to one with the source.
// Row insertions, removals and data changes pass through as such, so a growing
// table never resets the view; column changes of the source reset it.
class ColumnsModel final : public QAbstractTableModel {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ColumnsModel)

public:
    explicit ColumnsModel(QObject* parent = nullptr);

    void SetSourceModel(QAbstractItemModel* source);
    [[nodiscard]] QAbstractItemModel* SourceModel() const { return FSource; }
    void SetFieldNames(const QStringList& names);
    // Moves one shown column to another place as a column move (no reset), so the
    // view keeps its current cell and selection; false when either place is out of range.
    bool MoveColumn(int from, int to);
    [[nodiscard]] const QStringList& FieldNames() const { return FFieldNames; }

    // The source column of a shown column, -1 when the source has no such field.
    [[nodiscard]] int SourceColumn(int column) const;
    [[nodiscard]] QModelIndex MapToSource(const QModelIndex& index) const;
    // The field's display label (the source's DisplayRole header), empty if none.
    [[nodiscard]] QString FieldDisplayName(int column) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void Resolve();
    void BeginReset();
    void EndReset();
    void SourceDataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                           const QList<int>& roles);
    void SourceHeaderChanged(Qt::Orientation orientation, int first, int last);

    QPointer<QAbstractItemModel> FSource;
    QStringList FFieldNames;
    std::vector<int> FSourceColumns;
    bool FResetting = false;
};

} // namespace kelvra
