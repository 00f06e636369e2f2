// The program's dartboard icon.
// SPDX-License-Identifier: MIT
#pragma once

#include <QIcon>

namespace kelvra {

// The program's icon, a dartboard, in each of facts::IconSizes.
[[nodiscard]] QIcon ProgramIcon();

} // namespace kelvra
