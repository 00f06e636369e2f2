// Two scroll areas that scroll up and down as one.
// SPDX-License-Identifier: MIT
#include "scrolltogether.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace kelvra {

void ScrollTogether(QAbstractScrollArea& first, QAbstractScrollArea& second)
{
    QScrollBar* a = first.verticalScrollBar();
    QScrollBar* b = second.verticalScrollBar();
    // A bar set to the value it holds emits nothing, so the echo stops there.
    QObject::connect(a, &QScrollBar::valueChanged, b, &QScrollBar::setValue);
    QObject::connect(b, &QScrollBar::valueChanged, a, &QScrollBar::setValue);
}

} // namespace kelvra
