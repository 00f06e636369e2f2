// The free families that stand in for the window descriptions' Windows fonts.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <string>

namespace kelvra {

// Where a described family does not exist (where fontconfig supplies the
// fonts, as on Linux), text is drawn in the installed family measured closest
// to it; on Windows the described families stay. Call once, before the
// application object is made: fontconfig takes the stand-ins before Qt's font
// database first asks it for a font. Gives false, and puts nothing in, once
// the application object exists; false too when fontconfig refuses the rules.
[[nodiscard]] bool InstallFontSubstitutes();

// Whether InstallFontSubstitutes has put the stand-ins in place in this process.
[[nodiscard]] bool FontSubstitutesInPlace();

// Adds fontconfig rules (a <fontconfig> document) to the configuration in
// use; false when fontconfig refuses them, or where fontconfig supplies no
// fonts.
[[nodiscard]] bool AddFontconfigRules(const std::string& rules);

// The family that draws text asked for in `family` here ("Arial" gives
// "Liberation Sans" on Linux); the family itself where nothing stands in.
[[nodiscard]] QString SubstituteFamily(const QString& family);

} // namespace kelvra
