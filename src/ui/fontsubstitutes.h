// The free families that stand in for the window descriptions' Windows fonts.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

namespace kelvra {

// Where a described family does not exist (where fontconfig supplies the
// fonts, as on Linux), text is drawn in the installed family measured closest
// to it; on Windows the described families stay. Call once, before the
// application object is made: fontconfig takes the stand-ins before Qt's font
// database first asks it for a font.
void InstallFontSubstitutes();

// The family that draws text asked for in `family` here ("Arial" gives
// "Liberation Sans" on Linux); the family itself where nothing stands in.
[[nodiscard]] QString SubstituteFamily(const QString& family);

} // namespace kelvra
