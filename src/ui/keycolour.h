// The splash window's see-through key colour.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

namespace kelvra {

// The splash window's see-through colour: pixels of exactly this colour show
// what lies behind the window, at every opacity.
inline constexpr QRgb KeyColour = 0xFF808080; // RGB(128, 128, 128)

// `picture` as ARGB32 with every pixel of exactly the key colour made fully
// transparent; all other pixels keep their colour and become fully opaque.
// A picture handed over by move is converted and keyed in its own pixels.
[[nodiscard]] QImage WithKeyColourSeeThrough(QImage picture);

} // namespace kelvra
