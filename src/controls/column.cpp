#include "column.h"

#include "dbgrid.h"

#include <algorithm>

namespace kelvra {

TColumn::TColumn(TDBGrid& grid) : m_grid(&grid) {}

int TColumn::Index() const { return m_grid->Columns().IndexOf(this); }

void TColumn::SetFieldName(const QString& name)
{
    if (name == m_fieldName)
        return;
    m_fieldName = name;
    m_grid->ColumnsChanged();
}

void TColumn::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment || !IsValidAlignment(alignment))
        return;
    m_alignment = alignment;
    m_grid->Invalidate();
}

void TColumn::SetWidth(int width)
{
    m_width = width;
    m_grid->ApplyColumnWidth(*this);
}

void TColumn::SetTitleCaption(const QString& caption)
{
    m_titleCaption = caption;
    m_grid->Invalidate();
}

TColumn* TDBGridColumns::Add()
{
    m_items.push_back(std::make_unique<TColumn>(*m_grid));
    TColumn* column = m_items.back().get();
    m_grid->ColumnsChanged();
    return column;
}

void TDBGridColumns::Clear()
{
    m_items.clear();
    m_grid->ColumnsChanged();
}

TColumn* TDBGridColumns::Items(int index) const
{
    if (index < 0 || index >= Count())
        return nullptr;
    return m_items[static_cast<std::size_t>(index)].get();
}

int TDBGridColumns::IndexOf(const TColumn* column) const
{
    const auto found = std::find_if(m_items.begin(), m_items.end(),
                                    [column](const auto& item) { return item.get() == column; });
    return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
}

} // namespace kelvra
