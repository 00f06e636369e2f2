// Hot and pressed header looks for styles that draw none of their own.
// SPDX-License-Identifier: MIT
#pragma once

class QPainter;
class QPalette;
class QRect;
class QStyle;

namespace kelvra {

// Which of the two tracking looks a style draws itself for a header section.
struct HeaderStateLooks {
    bool Hot = true;     // State_MouseOver differs from the normal section
    bool Pressed = true; // State_Sunken differs from both the normal and the hot one
};

// Found once per style by drawing a section in each state and comparing the
// pixels; the answer is kept until the style is destroyed.
[[nodiscard]] HeaderStateLooks StyleHeaderStateLooks(const QStyle& style);

// Our own look over a section the style drew alike in every state: a highlight
// tint for hot, a darker shade for pressed.
void DrawOwnHotLook(QPainter& painter, const QRect& rect, const QPalette& palette);
void DrawOwnPressedLook(QPainter& painter, const QRect& rect, const QPalette& palette);

} // namespace kelvra
