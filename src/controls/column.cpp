// A data grid column: its field, title, width and alignment.
#include "column.h"

#include "dbgrid.h"

#include <algorithm>

namespace kelvra {

TColumn::TColumn(TDBGrid& grid) : FGrid(&grid) {}

int TColumn::Index() const { return FGrid->Columns().IndexOf(this); }

void TColumn::SetFieldName(const QString& name)
{
    if (name == FFieldName)
        return;
    FFieldName = name;
    FGrid->ColumnsChanged();
}

void TColumn::SetAlignment(TAlignment alignment)
{
    if (alignment == FAlignment || !IsValidAlignment(alignment))
        return;
    FAlignment = alignment;
    FGrid->Invalidate();
}

void TColumn::SetWidth(int width)
{
    FWidth = width;
    FGrid->ApplyColumnWidth(*this);
}

void TColumn::SetTitleCaption(const QString& caption)
{
    FTitleCaption = caption;
    FGrid->Invalidate();
}

TColumn* TDBGridColumns::Add()
{
    FItems.push_back(std::make_unique<TColumn>(*FGrid));
    TColumn* column = FItems.back().get();
    FGrid->ColumnsChanged();
    return column;
}

void TDBGridColumns::Clear()
{
    FItems.clear();
    FGrid->ColumnsChanged();
}

TColumn* TDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return FItems[static_cast<std::size_t>(index)].get();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    const auto found = std::find_if(FItems.begin(), FItems.end(),
                                    [column](const auto& item) { return item.get() == column; });
    return found == FItems.end() ? -1 : static_cast<int>(found - FItems.begin());
}

} // namespace kelvra
