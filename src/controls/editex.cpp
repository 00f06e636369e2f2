// The entry box with its own text alignment.
#include "editex.h"

#include <cstddef>

namespace kelvra {

TEditEx::TEditEx(QWidget* parent) : QLineEdit(parent) {}

void TEditEx::ChangeAlignment(TAlignment Value)
{
    if (Value == FTextAlignment || !IsValidAlignment(Value))
        return;
    FTextAlignment = Value;
    // Only the horizontal part changes; the box keeps its vertical placement.
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    QLineEdit::setAlignment(vertical | AlignStyles[static_cast<std::size_t>(Value)]);
}

} // namespace kelvra
