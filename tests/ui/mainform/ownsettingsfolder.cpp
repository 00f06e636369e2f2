// A settings folder of the test program's own.
// SPDX-License-Identifier: MIT
#include "ownsettingsfolder.h"

#include "startup/seged.h"

#include <QDir>

namespace kelvra::mainformtest {

// QTemporaryDir replaces the XXXXXX with a unique name.
OwnSettingsFolder::OwnSettingsFolder() : FConfig(QDir::tempPath() + QStringLiteral("/kelvra-config-XXXXXX"))
{
    // The steps short-circuit: if the folder or `Kelvra` cannot be made, XDG_CONFIG_DIRS is left
    // untouched and the object stays invalid.
    FValid = FConfig.isValid() && QDir(FConfig.path()).mkdir(QStringLiteral("Kelvra")) &&
             qputenv("XDG_CONFIG_DIRS", QFile::encodeName(FConfig.path()));
}

QString OwnSettingsFolder::SettingsFolder() const { return FConfig.path() + QStringLiteral("/Kelvra"); }

bool OwnSettingsFolder::ChosenAtStart(QString& failure) const
{
    const QString chosen = QString::fromStdString(DataFolder());
    // AppFolder is accepted too, since a Kelvra.ini beside the program takes precedence.
    if (chosen == SettingsFolder() || chosen == QString::fromStdString(AppFolder()))
        return true;
    failure =
        QStringLiteral("the settings folder is %1, not the test's own %2").arg(chosen, SettingsFolder());
    return false;
}

} // namespace kelvra::mainformtest
