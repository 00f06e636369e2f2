// The columns of a data grid and their collection.
// SPDX-License-Identifier: MIT
#pragma once

#include "alignment.h"

#include <QString>

#include <memory>
#include <vector>

namespace kelvra {

class TDBGrid;

// One column of a data grid, bound to a field by name. Width is the cell's width
// without its grid line.
class GridColumn {
public:
    explicit GridColumn(TDBGrid& grid);

    [[nodiscard]] int Index() const;
    [[nodiscard]] const QString& FieldName() const { return FFieldName; }
    void SetFieldName(const QString& name);
    [[nodiscard]] TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);
    [[nodiscard]] int Width() const { return FWidth; }
    void SetWidth(int width);
    // The column's own title caption; empty means none, and the grid shows the
    // field's display label or, failing that, the field name.
    [[nodiscard]] const QString& TitleCaption() const { return FTitleCaption; }
    void SetTitleCaption(const QString& caption);

private:
    friend class TDBGrid;

    TDBGrid* FGrid;
    QString FFieldName;
    TAlignment FAlignment = TAlignment::taLeftJustify;
    int FWidth = 64;
    QString FTitleCaption;
    int FSection = -1; // the column of the grid's own model that shows this field
};

// The grid's columns in their order on screen; a column's Index is its position.
class GridColumns {
public:
    explicit GridColumns(TDBGrid& grid) : FGrid(&grid) {}

    GridColumn* Add();
    void Clear();
    [[nodiscard]] int Count() const { return static_cast<int>(FItems.size()); }
    // The column at a position, nullptr outside 0 .. Count() - 1.
    [[nodiscard]] GridColumn* Items(int index) const;
    [[nodiscard]] GridColumn* operator[](int index) const { return Items(index); }
    [[nodiscard]] int IndexOf(const GridColumn* column) const;

private:
    friend class TDBGrid;

    TDBGrid* FGrid;
    std::vector<std::unique_ptr<GridColumn>> FItems;
};

} // namespace kelvra
