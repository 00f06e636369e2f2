// The program icon in every size it is drawn in.
// SPDX-License-Identifier: MIT
#include "programicon.h"

#include "programfacts.h"

namespace kelvra {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : facts::IconSizes) {
        icon.addFile(QStringLiteral(":/kelvra/icons/kelvra-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace kelvra
