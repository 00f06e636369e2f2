// The program icon in every size it is drawn in.
#include "programicon.h"

namespace kelvra {

QIcon ProgramIcon()
{
    QIcon icon;
    for (const int size : {16, 32, 48, 64, 72, 96}) {
        icon.addFile(QStringLiteral(":/kelvra/icons/kelvra-%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

} // namespace kelvra
