// A data grid column: its field, title, width and alignment.
// SPDX-License-Identifier: MIT
#include "column.h"

#include "dbgrid.h"

#include <algorithm>

namespace kelvra {

GridColumn::GridColumn(TDBGrid& grid) : FGrid(&grid) {}

// A linear search through the grid's columns, giving -1 if this column is not among them.
int GridColumn::Index() const { return FGrid->Columns().IndexOf(this); }

void GridColumn::SetFieldName(const QString& name)
{
    // An unchanged name returns early, so ColumnsChanged runs only on a real change.
    if (name == FFieldName)
        return;
    FFieldName = name;
    FGrid->ColumnsChanged();
}

void GridColumn::SetAlignment(TAlignment alignment)
{
    // Values above taCenter are ignored silently, like unchanged ones; only a real change repaints
    // the grid.
    if (alignment == FAlignment || !IsValidAlignment(alignment))
        return;
    FAlignment = alignment;
    FGrid->Invalidate();
}

void GridColumn::SetWidth(int width)
{
    // There is no check for an unchanged or negative value, so every call reaches
    // ApplyColumnWidth.
    FWidth = width;
    FGrid->ApplyColumnWidth(*this);
}

void GridColumn::SetTitleCaption(const QString& caption)
{
    FTitleCaption = caption;
    FGrid->Invalidate();
}

GridColumn* GridColumns::Add()
{
    // Each column is heap-owned through unique_ptr, so the returned pointer stays valid when later
    // additions grow the vector, until Clear.
    FItems.push_back(std::make_unique<GridColumn>(*FGrid));
    GridColumn* column = FItems.back().get();
    FGrid->ColumnsChanged();
    return column;
}

void GridColumns::Clear()
{
    // Clear destroys every column, so pointers from Add or Items dangle afterwards.
    FItems.clear();
    FGrid->ColumnsChanged();
}

GridColumn* GridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(index)].get();
}

int GridColumns::IndexOf(const GridColumn* column) const
{
    // Compares raw pointers. A null or foreign column yields -1, and the third column yields 2.
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [column](const auto& item) { return item.get() == column; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

} // namespace kelvra
