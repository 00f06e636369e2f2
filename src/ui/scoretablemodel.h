// ScoreTableModel: the score sheet for the two grids.
// SPDX-License-Identifier: MIT
#pragma once

#include "match/scoretable.h"

#include <QAbstractTableModel>

namespace kelvra {

class Match;

// The score sheet as a Qt table model for the two grids: one row per stored
// row, one column per field in table order. It follows the sheet's change
// notices row by row, so recording a visit never resets the model. The
// horizontal header names each field through FieldNameRole.
class ScoreTableModel final : public QAbstractTableModel, private ScoreTableObserver {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ScoreTableModel)

public:
    // `match` must outlive the model.
    explicit ScoreTableModel(Match& match, QObject* parent = nullptr);
    ~ScoreTableModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] int columnCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QVariant headerData(int section, Qt::Orientation orientation,
                                      int role = Qt::DisplayRole) const override;

private:
    void rowAboutToBeAppended(int row) override;
    void rowAppended(int row) override;
    void rowChanged(int row) override;
    void rowAboutToBeDeleted(int row) override;
    void rowDeleted(int row) override;
    void aboutToReset() override;
    void reset() override;

    Match& FMatch;
};

} // namespace kelvra
