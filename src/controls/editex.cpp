// The entry box with its own text alignment.
// SPDX-License-Identifier: MIT
#include "editex.h"

#include <cstddef>

namespace kelvra {

TAlignment AlignmentFromQt(Qt::Alignment alignment)
{
    const Qt::Alignment horizontal = alignment & Qt::AlignHorizontal_Mask & ~Qt::AlignAbsolute;
    if (horizontal == Qt::AlignRight)
        return TAlignment::taRightJustify;
    if (horizontal == Qt::AlignHCenter)
        return TAlignment::taCenter;
    return TAlignment::taLeftJustify;
}

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent) {}

void TEditEx::ChangeAlignment(TAlignment Value)
{
    if (Value == Alignment() || !IsValidAlignment(Value))
        return;
    // Only the horizontal part changes; the box keeps its vertical placement.
    const Qt::Alignment kept = alignment() & (Qt::AlignVertical_Mask | Qt::AlignAbsolute);
    QLineEdit::setAlignment(kept | AlignStyles[static_cast<std::size_t>(Value)]);
}

} // namespace kelvra
