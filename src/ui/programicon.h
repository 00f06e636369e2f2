// The program's dartboard icon.
#pragma once

#include <QIcon>

namespace kelvra {

// The program's icon, a dartboard, in all the sizes it is drawn in
// (16, 32, 48, 64, 72 and 96 pixels).
[[nodiscard]] QIcon ProgramIcon();

} // namespace kelvra
