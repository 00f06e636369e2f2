// The free families that stand in for the window descriptions' Windows fonts.
#pragma once

#include <QString>

namespace kelvra {

// Where a described family does not exist (on Linux), text is drawn in the
// installed family measured closest to it; on Windows the described families
// stay. Call once the application object exists, before any window is made.
void InstallFontSubstitutes();

// The family that draws text asked for in `family` here ("Arial" gives
// "Liberation Sans" on Linux); the family itself where nothing stands in.
[[nodiscard]] QString SubstituteFamily(const QString& family);

} // namespace kelvra
