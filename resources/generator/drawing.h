// The picture generator's drawing routines, one per picture.
// SPDX-License-Identifier: MIT
#pragma once

#include <QImage>

class QPainter;
class QRectF;

// The program's pictures, drawn from code so that they can be redrawn at any
// time and at any size. Every function returns a new ARGB image.
namespace artwork {

// Draws a dartboard seen from the front into `bounds` (a square). Small
// boards leave out the wires and the numbers, which would only blur.
void DrawDartboard(QPainter& painter, const QRectF& bounds);

[[nodiscard]] QImage LeftDart();  // 125 x 30, tip on the left
[[nodiscard]] QImage RightDart(); // its mirror image
[[nodiscard]] QImage Dartboard(int size);
[[nodiscard]] QImage CloseCross();   // 16 x 16, two colours
[[nodiscard]] QImage NewGameImage(); // 16 x 16 tool-bar images
[[nodiscard]] QImage SettingsImage();
[[nodiscard]] QImage CloseImage();
[[nodiscard]] QImage UndoImage();

// The 600 x 400 splash picture. Everything outside `SplashCard()` is the
// splash window's see-through key colour (kelvra::KeyColour).
[[nodiscard]] QImage Splash();
[[nodiscard]] QRect SplashCard();

} // namespace artwork
