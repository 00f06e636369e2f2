// The one question the grid asks of the desktop theme.
// SPDX-License-Identifier: MIT
#pragma once

class QWidget;

namespace kelvra {

// Visual styles are in force while the widget's style is not Qt's classic
// "windows" style (looking through proxy styles to the style they wrap). Asked
// afresh each time: a style may change while the widget lives.
[[nodiscard]] bool ThemesEnabled(const QWidget& widget);

} // namespace kelvra
