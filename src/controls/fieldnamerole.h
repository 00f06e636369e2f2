// The header role through which a table model names its fields to a data grid.
// SPDX-License-Identifier: MIT
#pragma once

#include <Qt>

namespace kelvra {

// A model that feeds a data grid names its fields through this role on its
// horizontal header: headerData(column, Qt::Horizontal, FieldNameRole) is the
// field name ("e1"), and Qt::DisplayRole is the field's display label ("Dobás").
// Grid columns find their model column by that name, ignoring letter case.
inline constexpr int FieldNameRole = Qt::UserRole + 0x4b01;

} // namespace kelvra
