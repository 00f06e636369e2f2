// The save that the writer's tests make, and the files before and after it.
// SPDX-License-Identifier: MIT
#pragma once

#include "settings/inifile.h"

#include <filesystem>
#include <string>

namespace kelvra::test {

// A settings file before the save and after it, with "\n" line ends.
inline const std::string OldText = "[Def]\nIndul=301\nKellKiszallo=0\n";
inline const std::string NewText = "[Def]\nIndul=701\nKellKiszallo=1\n";

// Both keys in one save, as the window saves them at close.
inline void Save(const std::filesystem::path& file)
{
    IniFile(file.string()).WriteStrings({{"Def", "Indul", "701"}, {"Def", "KellKiszallo", "1"}});
}

} // namespace kelvra::test
