// Two scroll areas that scroll up and down as one.
// SPDX-License-Identifier: MIT
#pragma once

class QAbstractScrollArea;

namespace kelvra {

// Ties the vertical scroll bars of two views of one table both ways: however
// one of them scrolls (wheel, scroll bar, keys, or the program), the other
// shows the same first row. Each view keeps its own current index and
// selection. Exact for views whose rows have one height and whose heights
// are equal; each bar clamps the value to its own range.
void ScrollTogether(QAbstractScrollArea& first, QAbstractScrollArea& second);

} // namespace kelvra
