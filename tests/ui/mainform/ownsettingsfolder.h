// A settings folder of the test program's own, so that no test reads or
// writes the settings of the machine it runs on.
// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QTemporaryDir>

namespace kelvra::mainformtest {

// A temporary configuration folder holding an empty `Kelvra` folder, made the
// only entry of XDG_CONFIG_DIRS before the start-up step fixes the settings
// folder. Since it holds `Kelvra`, the folder rule takes it before any common
// folder of the machine: windows load the defaults and save into it. Make it
// before the start-up step; it is removed with the object.
class OwnSettingsFolder {
public:
    OwnSettingsFolder();
    OwnSettingsFolder(const OwnSettingsFolder&) = delete;
    OwnSettingsFolder& operator=(const OwnSettingsFolder&) = delete;

    [[nodiscard]] bool IsValid() const { return FValid; }
    // The `Kelvra` folder in it.
    [[nodiscard]] QString SettingsFolder() const;
    // Whether the start-up step chose it, or the test program's own folder
    // for a Kelvra.ini lying beside the program; says why not in `failure`.
    [[nodiscard]] bool ChosenAtStart(QString& failure) const;

private:
    QTemporaryDir FConfig;
    bool FValid = false;
};

} // namespace kelvra::mainformtest
